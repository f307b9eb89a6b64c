#pragma once

#include "passsearch.h"
#include "round.h"
#include "strong.h"
#include "strong1.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Who plays a computer seat, and a round played through by computer seats
// alone: for searches, benchmarks and the tests of the players.
namespace hearts {

// How a computer seat plays. Classic is the fixed rules of classic.cpp,
// Strong the search of strong.cpp; Strong1 the first Strong search, kept
// as a yardstick for the benchmarks and never offered at a table; Expert
// the Strong search given eight times the deals. Kept games store the number,
// so a new level goes at the end.
enum class Level : std::uint8_t { Classic, Strong, Strong1, Expert };
inline constexpr int kLevels = 4;

// "classic", "strong", "strong1" or "expert" (any case); nothing for
// another word.
std::optional<Level> levelNamed(std::string_view name);
const char* levelName(Level level);
// The level's name as a player reads it: "Classic", "Strong", "Expert".
const char* levelTitle(Level level);

// Whether the level decides by searching (every level but Classic).
constexpr bool searches(Level level) {
    return level != Level::Classic;
}
// Whether the level searches its pass (Strong and Expert; the first Strong
// keeps its rule).
constexpr bool searchesPass(Level level) {
    return level == Level::Strong || level == Level::Expert;
}

// The budget a level searches with at a table.
SearchBudget levelBudget(Level level);

// How long some of a level's choices took.
struct ChoiceTimes {
    long count = 0;
    double totalMilliseconds = 0;
    double slowestMilliseconds = 0;
    void add(double milliseconds) {
        ++count;
        totalMilliseconds += milliseconds;
        slowestMilliseconds = std::max(slowestMilliseconds, milliseconds);
    }
    void add(const ChoiceTimes& other) {
        count += other.count;
        totalMilliseconds += other.totalMilliseconds;
        slowestMilliseconds = std::max(slowestMilliseconds, other.slowestMilliseconds);
    }
};

// How long the searching levels' cards and passes of rounds played through
// took (a pass by the rule is not timed).
struct SearchStats {
    ChoiceTimes decisions;
    ChoiceTimes passes;
};

// Who plays each seat of a round played through without a table.
struct RoundPlayers {
    std::array<Level, kSeats + 1> levels{}; // [1..4]; Classic unless told
    std::uint32_t gameSeed = 0;             // for the searching seats' decisions
    std::array<SearchBudget, kLevels> budgets{
        levelBudget(Level::Classic), levelBudget(Level::Strong), levelBudget(Level::Strong1),
        levelBudget(Level::Expert)};
    // When set, each searching level's decisions are timed here.
    std::array<SearchStats, kLevels>* stats = nullptr;
    // Off: the Strong seats pass by their rule but play by the classic
    // rules, which measures the pass alone.
    bool strongCards = true;

    // One seat may search with a budget of its own (0: none does), to
    // measure a change against the same level unchanged.
    int tunedSeat = 0;
    SearchBudget tunedBudget{};

    SearchBudget& budget(Level level) { return budgets[static_cast<std::size_t>(level)]; }
    const SearchBudget& budget(Level level) const {
        return budgets[static_cast<std::size_t>(level)];
    }
    const SearchBudget& seatBudget(int seat) const {
        return seat == tunedSeat ? tunedBudget : budget(levels[static_cast<std::size_t>(seat)]);
    }
};

// The slot a searching level plays now, with its own budget or the one
// given.
int searchPlay(Level level, const Round& round, int seat, std::uint64_t seed);
int searchPlay(Level level, const Round& round, int seat, std::uint64_t seed,
               const SearchBudget& budget);

// The three slots a computer seat of this level passes: Classic and the
// first Strong by their rules, Strong and Expert by the searched pass where
// their budget gives it deals, else by the Strong rule.
std::array<int, 3> computerPassOf(Level level, const Round& round, int roundNumber, int seat,
                                  std::uint32_t gameSeed, const SearchBudget& budget);
// The Strong (or Expert) pass from what the seat knows at the pass, its
// deals drawn from `seed` (passSeed at a table): searched where the budget
// gives it deals, else the Strong rule.
std::array<int, 3> strongPassOf(const PassSituation& situation, std::uint64_t seed,
                                const SearchBudget& budget);
// The Strong player's pass over all its deals however long they take, so
// the same hand always gets the same answer (a hint, a round's review).
std::array<int, 3> untimedStrongPass(const PassSituation& situation, std::uint64_t seed);

// A whole round from the deal to the score, with no text: the passes and
// cards of each seat as its level chooses. Answers the moon's seat or 0,
// or kRefusedChoice where a level chose a pass or card the rules refuse
// (the round stops there).
inline constexpr int kRefusedChoice = -1;
int playRound(Round& round, int roundNumber, bool safeFirstTrick, Random& random,
              const RoundPlayers& players);

// A whole round of four Classic seats, from the deal to the score.
void playComputerRound(Round& round, int roundNumber, bool safeFirstTrick, Random& random);

} // namespace hearts
