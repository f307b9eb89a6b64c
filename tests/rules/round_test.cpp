// The rulebook on values: a position is a hearts::Round built from cards
// written as in a book, and each rule is asked about it.
#include "players.h"

#include "cardtext.h"

#include <gtest/gtest.h>

#include <set>

using hearts::Refusal;
using hearts::Round;

namespace {

// Empties the seat's hand, then fills slots 1, 2, 3 and on in the order the cards are written, so
// "3C 2C" leaves the two of clubs in slot 2, which the refusal cases below depend on.
void give(Round& round, int seat, const std::string& cardsInSlots) {
    hearts::Hand& hand = round.hands[static_cast<std::size_t>(seat)];
    hand.clear();
    const auto dealt = ::hand(cardsInSlots);
    for (std::size_t i = 0; i < dealt.size(); ++i) {
        hand.put(static_cast<int>(i) + 1, dealt[i]);
    }
}

// A trick in play: the cards on the table by seat ("" none) and its leader.
void table(Round& round, std::array<const char*, 4> bySeat, int leader) {
    for (int seat = 1; seat <= 4; ++seat) {
        // The array is indexed from 0 while trickCards is indexed by seat 1 to 4, so seat s reads
        // bySeat[s - 1]; an empty text stores 0, meaning no card.
        const std::string text = bySeat[static_cast<std::size_t>(seat - 1)];
        round.trickCards[static_cast<std::size_t>(seat)] = text.empty() ? 0 : card(text);
    }
    round.trick.leader = leader;
    // The led card is read back from the leader's place, so the leader's text must not be empty.
    round.trick.ledCard = round.trickCards[static_cast<std::size_t>(leader)];
}

} // namespace

// Each case gives seat 1 a hand and sets the trick flags, asks refusalFor about one slot, then
// checks that legalSlots agrees, so both functions must keep the same rules.
TEST(Rules, EveryCheckInItsOrderWithItsCode) {
    struct Case {
        const char* what;
        const char* hand;
        int slot;
        bool leadTwoOfClubs;
        bool firstTrick;
        bool safe;
        bool heartsBroken;
        const char* led; // "" leads
        Refusal refusal;
    };
    // The case order pins the order of the checks: slot 5 of a one-card hand is refused for the
    // two of clubs rather than as an empty slot, and the queen with a club in hand is refused for
    // not following before the safe first trick rule is reached.
    const Case cases[] = {
        {"first card must be the two of clubs", "3C 2C", 1, true, true, false, false, "",
         Refusal::LeadTwoOfClubs},
        {"that even from an empty slot", "2C", 5, true, true, false, false, "",
         Refusal::LeadTwoOfClubs},
        {"the two of clubs leads", "3C 2C", 2, true, true, false, false, "", Refusal::None},
        {"empty slot", "3C", 2, false, false, false, false, "", Refusal::NoCard},
        {"slot out of range", "3C", 14, false, false, false, false, "", Refusal::NoCard},
        {"slot zero", "3C", 0, false, false, false, false, "", Refusal::NoCard},
        {"heart led before broken", "5H 3C", 1, false, false, false, false, "",
         Refusal::HeartsNotBroken},
        {"heart led holding only hearts", "5H 6H", 1, false, false, false, false, "",
         Refusal::None},
        {"heart led once broken", "5H 3C", 1, false, false, false, true, "", Refusal::None},
        {"must follow suit", "3C 4D", 1, false, false, false, false, "9D", Refusal::FollowSuit},
        {"follows suit", "3C 4D", 2, false, false, false, false, "9D", Refusal::None},
        {"cannot follow: any card", "3C 4S", 2, false, false, false, false, "9D", Refusal::None},
        {"safe first trick: queen", "QS 4D", 1, false, true, true, false, "2C",
         Refusal::SafeFirstTrick},
        {"safe first trick: heart", "AH 4D", 1, false, true, true, false, "2C",
         Refusal::SafeFirstTrick},
        {"safe first trick: other card", "AH 4D", 2, false, true, true, false, "2C", Refusal::None},
        {"first trick, option off", "QS 4D", 1, false, true, false, false, "2C", Refusal::None},
        {"only point cards on the safe trick", "QS AH", 1, false, true, true, false, "2C",
         Refusal::None},
        {"the follow rule before the safe rule", "QS 3C", 1, false, true, true, false, "2C",
         Refusal::FollowSuit},
    };
    for (const Case& c : cases) {
        Round round;
        give(round, 1, c.hand);
        round.trick.leadTwoOfClubs = c.leadTwoOfClubs;
        round.trick.firstTrick = c.firstTrick;
        round.trick.safeFirstTrick = c.safe;
        round.trick.heartsBroken = c.heartsBroken;
        // No led card means seat 1 leads; otherwise seat 2 has led the card and seat 1 answers it.
        if (std::string(c.led).empty()) {
            round.trick.leader = 1;
        } else {
            table(round, {"", c.led, "", ""}, 2);
        }
        EXPECT_EQ(hearts::refusalFor(round, 1, c.slot), c.refusal) << c.what;
        // The legal slots are the slots whose cards are not refused.
        const bool legal =
            c.slot >= 1 && c.slot <= 13 && ((hearts::legalSlots(round, 1) >> c.slot) & 1) != 0;
        EXPECT_EQ(legal, c.refusal == Refusal::None) << c.what;
    }
}

TEST(Rules, TheHighestCardOfTheLedSuitTakesTheTrickAndItsPoints) {
    struct Case {
        const char* what;
        int leader;
        std::array<const char*, 4> trick; // by seat
        int taker;
        int points;
    };
    // The taker is the highest card of the led suit only: in the first case the nine of diamonds
    // beats the off-suit king of spades, and in the last the king of hearts at seat 1 beats the
    // queen led by seat 4 and takes four hearts for 4 points; the queen and two hearts make 13 + 1
    // + 1 = 15.
    const Case cases[] = {
        {"the leader keeps it against a higher spade", 1, {"9D", "KS", "3D", "2D"}, 1, 0},
        {"higher of the led suit wins", 3, {"AC", "5D", "2D", "JD"}, 4, 0},
        {"queen and two hearts are 15", 2, {"QS", "3C", "5H", "AH"}, 2, 15},
        {"a leader at seat 4 beaten by seat 1", 4, {"KH", "2H", "3H", "QH"}, 1, 4},
    };
    for (const Case& c : cases) {
        Round round;
        table(round, c.trick, c.leader);
        const hearts::TrickEnd end = hearts::endTrick(round);
        // endTrick must also credit the points and one trick to the taker, clear the led card and
        // end the first trick.
        EXPECT_EQ(end.taker, c.taker) << c.what;
        EXPECT_EQ(end.points, c.points) << c.what;
        EXPECT_EQ(round.points[static_cast<std::size_t>(c.taker)], c.points) << c.what;
        EXPECT_EQ(round.tricks[static_cast<std::size_t>(c.taker)], 1) << c.what;
        EXPECT_EQ(round.trick.ledCard, 0);
        EXPECT_FALSE(round.trick.firstTrick);
    }
}

TEST(Rules, TheTakerOfPointsAndThenSeveral) {
    Round round;
    table(round, {"AC", "2C", "3C", "4C"}, 1);
    hearts::endTrick(round);
    // A trick with no points leaves pointsTaker at 0; the next trick's single heart makes seat 1
    // the taker.
    EXPECT_EQ(round.trick.pointsTaker, 0);
    table(round, {"AD", "2D", "3H", "4D"}, 1);
    hearts::endTrick(round);
    EXPECT_EQ(round.trick.pointsTaker, 1);
    // The same seat taking points again counts as several takers too.
    table(round, {"AS", "2S", "3H", "4S"}, 1);
    hearts::endTrick(round);
    EXPECT_EQ(round.trick.pointsTaker, hearts::kSeveralTakers);
    // ...where the sole taker of every point so far is still seat 1, until
    // another seat takes one.
    EXPECT_EQ(hearts::soleTaker(round.points), 1);
    // Seat 2's king takes four hearts, so seat 1 with 2 points and seat 2 with 4 both hold points.
    table(round, {"2H", "KH", "4H", "5H"}, 1);
    hearts::endTrick(round);
    EXPECT_EQ(hearts::soleTaker(round.points), hearts::kSeveralTakers);
    // soleTaker reads only the points array: all zero gives 0, and one nonzero seat gives that
    // seat.
    EXPECT_EQ(hearts::soleTaker({0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(hearts::soleTaker({0, 0, 0, 0, 13}), 4);
}

TEST(Rules, TheQueenDoesNotBreakHearts) {
    Round round;
    give(round, 1, "QS 5H 3D");
    // Seat 4 has led a club, so seat 1 is void in clubs and may play the queen; hearts stay
    // unbroken until seat 3's heart.
    table(round, {"", "", "", "4C"}, 4);
    hearts::playCard(round, 1, 1);
    EXPECT_FALSE(round.trick.heartsBroken);
    EXPECT_EQ(round.trickCards[1], card("QS"));
    // playCard removes the card from the hand: three cards become two.
    EXPECT_EQ(round.hands[1].count(), 2);
    give(round, 3, "5H");
    hearts::playCard(round, 3, 1);
    EXPECT_TRUE(round.trick.heartsBroken);
}

TEST(Rules, TheDealForSeed7AndEveryCardOnce) {
    Round round;
    hearts::Random random{7};
    hearts::deal(round, random);
    // Deck places go round the table: place p to seat (p-1)%4+1.
    const std::vector<int> seat1 = {35, 45, 27, 37, 51, 46, 10, 50, 43, 4, 34, 52, 19};
    for (int slot = 1; slot <= 13; ++slot) {
        EXPECT_EQ(round.hands[1].at(slot), seat1[static_cast<std::size_t>(slot - 1)]) << slot;
    }
    std::set<int> all;
    for (int seat = 1; seat <= 4; ++seat) {
        EXPECT_EQ(round.hands[static_cast<std::size_t>(seat)].count(), 13);
        for (int slot = 1; slot <= 13; ++slot) {
            all.insert(round.hands[static_cast<std::size_t>(seat)].at(slot));
        }
    }
    // 52 different cards with 13 in each hand means every card was dealt once.
    EXPECT_EQ(all.size(), 52u);
}

TEST(Rules, TheDealIsTheShuffleAsWrittenForManySeeds) {
    // The shuffle as the rule reads, one draw at a time: each card in turn
    // takes the first free place drawn; places go round the table.
    for (std::uint32_t seed = 0; seed < 3000; seed += 7) {
        // Both generators start from the same state, so the only difference is how deal spends its
        // draws; the multiplier spreads the small seeds.
        hearts::Random plain{seed * 2654435761u};
        std::array<int, 53> deck{};
        for (int next = 1; next <= 52; ++next) {
            int place = 0;
            do {
                // A place already taken is drawn again, so each card gets the first free place
                // drawn.
                place = plain.draw(52) + 1;
            } while (deck[static_cast<std::size_t>(place)] != 0);
            deck[static_cast<std::size_t>(place)] = next;
        }
        Round round;
        hearts::Random fast{seed * 2654435761u};
        hearts::deal(round, fast);
        // Equal states afterwards show deal used exactly as many draws as the plain loop, retries
        // included.
        ASSERT_EQ(fast.seed, plain.seed) << seed;
        for (int place = 1; place <= 52; ++place) {
            ASSERT_EQ(
                round.hands[static_cast<std::size_t>((place - 1) % 4 + 1)].at((place - 1) / 4 + 1),
                deck[static_cast<std::size_t>(place)])
                << seed << " place " << place;
        }
    }
}

TEST(Rules, AHundredDrawsSkippedAtOnceAreAHundredDraws) {
    hearts::Random one{12345};
    hearts::Random other{12345};
    for (int i = 0; i < 100; ++i) {
        one.draw(13);
    }
    other.skip(100);
    // skip(100) must leave the state exactly where 100 calls of draw(13) do.
    EXPECT_EQ(one.seed, other.seed);
}

TEST(Rules, PassesGoRoundAndComeInTheSlotsPassedFrom) {
    struct Case {
        int round;
        std::array<int, 4> receiverOf; // by seat
    };
    // Round 1 passes each seat to the next, round 2 to the previous, round 3 across.
    const Case cases[] = {{1, {2, 3, 4, 1}}, {2, {4, 1, 2, 3}}, {3, {3, 4, 1, 2}}};
    for (const Case& c : cases) {
        Round round;
        hearts::startRound(round, c.round, false);
        hearts::Random random{3};
        hearts::deal(round, random);
        round.phase = hearts::Phase::Pass;
        std::array<std::array<int, 3>, 5> given{};
        // The seats pass out of order, so the exchange must not depend on who passed first;
        // allPassed stays false until the fourth pass.
        for (int seat : {3, 1, 4, 2}) {
            for (int k = 0; k < 3; ++k) {
                given[static_cast<std::size_t>(seat)][static_cast<std::size_t>(k)] =
                    round.hands[static_cast<std::size_t>(seat)].at(k + 2);
            }
            EXPECT_FALSE(hearts::allPassed(round));
            ASSERT_TRUE(hearts::choosePass(round, seat, {2, 3, 4}));
            // A second pass of the same seat is no pass.
            EXPECT_FALSE(hearts::choosePass(round, seat, {5, 6, 7}));
        }
        ASSERT_TRUE(hearts::allPassed(round));
        hearts::exchangePasses(round);
        for (int seat = 1; seat <= 4; ++seat) {
            const int receiver = c.receiverOf[static_cast<std::size_t>(seat - 1)];
            EXPECT_EQ(hearts::passReceiver(seat, c.round), receiver);
            for (int k = 0; k < 3; ++k) {
                // The received cards land in the receiver's slots 2 to 4, the slots its own pass
                // emptied.
                EXPECT_EQ(round.hands[static_cast<std::size_t>(receiver)].at(k + 2),
                          given[static_cast<std::size_t>(seat)][static_cast<std::size_t>(k)]);
            }
            EXPECT_EQ(round.hands[static_cast<std::size_t>(seat)].count(), 13);
        }
    }
}

TEST(Rules, APassIsThreeDifferentSlotsThatHoldCards) {
    Round round;
    hearts::startRound(round, 1, false);
    give(round, 1, "2C 3C 4C 5C 6C 7C 8C");
    round.phase = hearts::Phase::Pass;
    for (const std::array<int, 3>& slots :
         {std::array<int, 3>{2, 2, 4}, {2, 3, 14}, {0, 3, 4}, {2, 3, 9}, {1, 3, 1}}) {
        EXPECT_FALSE(hearts::choosePass(round, 1, slots));
    }
    // A refused pass leaves the seat unpassed and its hand whole.
    EXPECT_FALSE(round.passed[1]);
    EXPECT_EQ(round.hands[1].count(), 7);
    round.phase = hearts::Phase::Play;
    EXPECT_FALSE(hearts::choosePass(round, 1, {1, 2, 3})) << "only while passing";
    round.phase = hearts::Phase::Pass;
    EXPECT_TRUE(hearts::choosePass(round, 1, {5, 6, 7}));
    // The passed cards leave the hand when the pass is chosen, before any exchange: seven cards
    // become four.
    EXPECT_EQ(round.hands[1].count(), 4);
}

TEST(Rules, TheTwoOfClubsOpensPlay) {
    Round round;
    hearts::startRound(round, 4, false);
    EXPECT_EQ(round.passDirection, 0) << "round four passes nothing";
    give(round, 3, "5D 2C");
    // Only seat 3 holds cards, and beginPlay returns the seat holding the two of clubs, sets it to
    // lead that card and moves the round into play.
    EXPECT_EQ(hearts::beginPlay(round), 3);
    EXPECT_TRUE(round.trick.leadTwoOfClubs);
    EXPECT_EQ(round.phase, hearts::Phase::Play);
}

TEST(Rules, TheMoonGivesTheOthersTwentySix) {
    struct Case {
        std::array<int, 5> points;
        int moon;
        std::array<int, 5> scored;
    };
    const Case cases[] = {
        {{0, 3, 0, 13, 10}, 0, {0, 3, 0, 13, 10}},
        {{0, 0, 26, 0, 0}, 2, {0, 26, 0, 26, 26}},
    };
    for (const Case& c : cases) {
        Round round;
        round.points = c.points;
        EXPECT_EQ(hearts::scoreRound(round), c.moon);
        EXPECT_EQ(round.points, c.scored);
    }
}

TEST(Rules, TheWinnerIsTheUniqueLowestScoreOnceOneIsReached) {
    struct Case {
        int playTo;
        std::array<int, 5> scores;
        int winner;
    };
    const Case cases[] = {
        {100, {0, 100, 70, 70, 90}, 0}, {100, {0, 104, 65, 80, 90}, 2},
        {100, {0, 99, 65, 80, 90}, 0},  {100, {0, 100, 99, 101, 120}, 2},
        {100, {0, 40, 50, 60, 100}, 1}, {50, {0, 60, 60, 70, 55}, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hearts::gameWinner(c.scores, c.playTo), c.winner);
    }
}

TEST(Rules, AComputerRoundThroughTheRulesAlone) {
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        Round round;
        hearts::Random random{seed};
        // The round number runs 0 to 3 and the safe first trick option alternates with the seed.
        hearts::playComputerRound(round, static_cast<int>(seed % 4), seed % 2 == 0, random);
        int points = 0;
        int tricks = 0;
        for (int seat = 1; seat <= 4; ++seat) {
            points += round.points[static_cast<std::size_t>(seat)];
            tricks += round.tricks[static_cast<std::size_t>(seat)];
            EXPECT_EQ(round.hands[static_cast<std::size_t>(seat)].count(), 0) << seed;
        }
        EXPECT_EQ(tricks, 13) << seed;
        // 26 points in a plain round, or 78 when one seat takes every point and the other three
        // are given 26 each.
        EXPECT_TRUE(points == 26 || points == 78) << seed;
    }
}
