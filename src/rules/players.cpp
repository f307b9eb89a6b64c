// Rounds played through by computer seats, each by its level.
#include "players.h"

#include "classic.h"
#include "inference.h"
#include "passsearch.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iterator>
#include <string>

namespace hearts {

namespace {

// Each level's word (options, settings, logs) and its name for a player,
// in the order of the levels' numbers.
struct LevelNames {
    const char* word;
    const char* title;
};
// Indexed by Level's numeric value, so this order must match the enum's.
constexpr LevelNames kLevelNames[kLevels] = {
    {"classic", "Classic"}, {"strong", "Strong"}, {"strong1", "Strong1"}, {"expert", "Expert"}};

const LevelNames& namesOf(Level level) {
    const auto at = static_cast<std::size_t>(level);
    // A value past the table falls back to the first entry, Classic.
    return kLevelNames[at < std::size(kLevelNames) ? at : 0];
}

} // namespace

// Lowercases each character (through unsigned char, as tolower needs) and compares the result with
// each level's word, so "STRONG1" gives Strong1.
std::optional<Level> levelNamed(std::string_view name) {
    std::string lower;
    for (char c : name) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (int level = 0; level < kLevels; ++level) {
        if (lower == kLevelNames[static_cast<std::size_t>(level)].word) {
            return static_cast<Level>(level);
        }
    }
    return std::nullopt;
}

const char* levelName(Level level) {
    return namesOf(level).word;
}

const char* levelTitle(Level level) {
    return namesOf(level).title;
}

// Only Expert differs from the default budget; every other level gets SearchBudget's defaults
// unchanged.
SearchBudget levelBudget(Level level) {
    SearchBudget budget;
    if (level == Level::Expert) {
        // Eight times the Strong tree (its time a card is in docs/levels.md), and
        // never more than a second.
        budget.iterations = 8 * budget.iterations;
        budget.maxMilliseconds = 900;
    }
    return budget;
}

int searchPlay(Level level, const Round& round, int seat, std::uint64_t seed) {
    return searchPlay(level, round, seat, seed, levelBudget(level));
}

int searchPlay(Level level, const Round& round, int seat, std::uint64_t seed,
               const SearchBudget& budget) {
    // Strong1 searches with its own strong1Play; every other level given here goes to strongPlay.
    return level == Level::Strong1 ? strong1Play(round, seat, seed, budget)
                                   : strongPlay(round, seat, seed, budget);
}

std::array<int, 3> computerPassOf(Level level, const Round& round, int roundNumber, int seat,
                                  std::uint32_t gameSeed, const SearchBudget& budget) {
    const Hand& hand = round.hands[static_cast<std::size_t>(seat)];
    switch (level) {
    case Level::Classic:
        return computerPass(hand);
    case Level::Strong1:
        return strongPass(hand);
    case Level::Strong:
    case Level::Expert:
        break;
    }
    // Only Strong and Expert get here; their deals are seeded by passSeed, so a seat's pass
    // depends on the game seed, round and seat alone.
    return strongPassOf(PassSituation{hand, seat, round.passDirection, round.trick.rules,
                                      round.trick.safeFirstTrick},
                        passSeed(gameSeed, roundNumber, seat), budget);
}

std::array<int, 3> strongPassOf(const PassSituation& situation, std::uint64_t seed,
                                const SearchBudget& budget) {
    // No deals in the budget means no search: the Strong rule's own pass.
    if (budget.passDeals <= 0) {
        return strongPass(situation.dealt);
    }
    return searchedPass(situation, seed,
                        PassBudget{budget.passDeals, budget.passCandidates, budget.passMilliseconds,
                                   budget.learnedRollouts != 0, budget.rolloutTemperature,
                                   budget.passMoonFear * 26});
}

std::array<int, 3> untimedStrongPass(const PassSituation& situation, std::uint64_t seed) {
    SearchBudget budget = levelBudget(Level::Strong);
    // A zero time limit turns off passPoints' deadline, so every deal is played and the same seed
    // always gives the same pass.
    budget.passMilliseconds = 0;
    return strongPassOf(situation, seed, budget);
}

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
        .count();
}

} // namespace

// Deals, collects and exchanges the passes, then plays each trick from the leader round the table
// and scores the round, stopping with kRefusedChoice at the first refused pass or card.
int playRound(Round& round, int roundNumber, bool safeFirstTrick, Random& random,
              const RoundPlayers& players) {
    auto level = [&](int seat) { return players.levels[static_cast<std::size_t>(seat)]; };
    startRound(round, roundNumber, safeFirstTrick);
    deal(round, random);
    if (round.passDirection != 0) {
        round.phase = Phase::Pass;
        for (int seat = 1; seat <= kSeats; ++seat) {
            const auto started = std::chrono::steady_clock::now();
            const auto pass = computerPassOf(level(seat), round, roundNumber, seat,
                                             players.gameSeed, players.seatBudget(seat));
            // A pass is timed only when the level searches its pass and its budget gives it deals;
            // a pass by the rule is left out.
            if (players.stats != nullptr && players.seatBudget(seat).passDeals > 0 &&
                searchesPass(level(seat))) {
                (*players.stats)[static_cast<std::size_t>(level(seat))].passes.add(
                    millisecondsSince(started));
            }
            // A refused pass ends the round before any exchange.
            if (!choosePass(round, seat, pass)) {
                return kRefusedChoice;
            }
        }
        exchangePasses(round);
    }
    int seat = beginPlay(round);
    // The computer's choices are legal by their rules (the host checks them
    // all the same); here they are simply played.
    for (int trick = 0; trick < kSlots && seat != 0; ++trick) {
        for (int card = 0; card < kSeats; ++card) {
            int slot = 0;
            // With strongCards off, searching seats play by computerPlay and draw from the same
            // generator as the deal.
            if (searches(level(seat)) && players.strongCards) {
                const auto started = std::chrono::steady_clock::now();
                // The seed depends on the round as it stands, so each card a seat plays is
                // searched with its own seed.
                const std::uint64_t seed = decisionSeed(players.gameSeed, roundNumber, round, seat);
                slot = searchPlay(level(seat), round, seat, seed, players.seatBudget(seat));
                if (players.stats != nullptr) {
                    (*players.stats)[static_cast<std::size_t>(level(seat))].decisions.add(
                        millisecondsSince(started));
                }
            } else {
                slot = computerPlay(round, seat, random);
            }
            // Slot 0 means no card was chosen; either that or a refused card ends the round.
            if (slot == 0 || refusalFor(round, seat, slot) != Refusal::None) {
                return kRefusedChoice;
            }
            // Cleared before every card, as the rollouts do.
            round.trick.leadTwoOfClubs = false;
            playTableCard(round, seat, slot);
            // Seats follow 1 to 4 and wrap, so seat 4 is followed by seat 1.
            seat = seat % kSeats + 1;
        }
        // The trick's taker leads the next trick.
        seat = endTrick(round).taker;
    }
    return scoreRound(round);
}

void playComputerRound(Round& round, int roundNumber, bool safeFirstTrick, Random& random) {
    // Default players: levels value-initialised to Classic for every seat.
    playRound(round, roundNumber, safeFirstTrick, random, RoundPlayers{});
}

} // namespace hearts
