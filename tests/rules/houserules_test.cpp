// House rules over values: each rule's legal cards, points and moons, the
// passing without a held hand, the code and names the table sends, and
// whole rounds of every level summing to each variant's total.
#include "cardtext.h"
#include "classic.h"
#include "houserules.h"
#include "players.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace hearts;

namespace {

// Parses comma-separated rule names. A name that does not parse fails the current test, but
// default rules are still returned, so the test runs on.
HouseRules rulesOf(const char* names) {
    const auto rules = houseRulesNamed(names);
    EXPECT_TRUE(rules.has_value()) << names;
    return rules.value_or(HouseRules{});
}

// A round in play with hands given by name, seat 1 to lead.
Round handBuilt(const HouseRules& rules, std::array<const char*, kSeats + 1> hands) {
    // startRound runs before the hands are filled. The round is then forced into play after the
    // first trick, with seat 1 to play; entry 0 of the hands array is never read, because seats
    // run from 1 to 4.
    Round round;
    round.trick.rules = rules;
    startRound(round, 4, false);
    for (int seat = 1; seat <= kSeats; ++seat) {
        const std::vector<int> cards = hand(hands[static_cast<std::size_t>(seat)]);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            round.hands[static_cast<std::size_t>(seat)].put(static_cast<int>(i) + 1, cards[i]);
        }
    }
    round.phase = Phase::Play;
    round.trick.firstTrick = false;
    round.turn = 1;
    return round;
}

// Plays one trick from seat 1 by card names and takes it.
TrickEnd playTrick(Round& round, std::array<const char*, kSeats> cards) {
    // Seat 1 leads and the seats play in order 1 to 4; each card is found by name with slotOf, so
    // it must be in that seat's hand. endTrick then names the taker and the trick's points.
    for (int k = 0; k < kSeats; ++k) {
        const int seat = k + 1;
        Hand& held = round.hands[static_cast<std::size_t>(seat)];
        playCard(round, seat, held.slotOf(card(cards[static_cast<std::size_t>(k)])));
    }
    return endTrick(round);
}

} // namespace

TEST(HouseRules, CodesNamesAndSentences) {
    struct Case {
        const char* names;
        const char* code;
    };
    // Each rule has one letter, and the code keeps a fixed order J, Q, S, N whatever order the
    // names come in. The code parses back to the same rules, and standard() holds only for the
    // empty code.
    for (const Case& c :
         {Case{"none", ""}, Case{"jack", "J"}, Case{"queen", "Q"}, Case{"subtract", "S"},
          Case{"nohold", "N"}, Case{"nohold,jack,subtract,queen", "JQSN"}}) {
        const HouseRules rules = rulesOf(c.names);
        EXPECT_EQ(houseRulesCode(rules), c.code) << c.names;
        EXPECT_EQ(houseRulesFromCode(c.code), rules) << c.names;
        EXPECT_EQ(rules.standard(), std::string(c.code).empty()) << c.names;
    }
    // Letters a later copy may add are passed over; unknown names refused.
    EXPECT_EQ(houseRulesFromCode("XJZ"), rulesOf("jack"));
    EXPECT_FALSE(houseRulesNamed("jack,joker").has_value());
    EXPECT_EQ(houseRulesSentence({}, false), "");
    EXPECT_EQ(houseRulesSentence(rulesOf("queen"), true),
              "House rules: no points on the first trick and the queen of spades breaks hearts.");
}

TEST(HouseRules, TheQueenBreaksHeartsOnlyUnderItsRule) {
    for (bool rule : {false, true}) {
        HouseRules rules;
        rules.queenBreaksHearts = rule;
        // Seat 1's hand is empty. Seat 4 takes 2S, QS, KS, AS with the ace and must lead next, so
        // whether it may lead 9H depends only on whether the queen broke hearts.
        Round round = handBuilt(rules, {"", "2S 3H 4C", "QS 5H 6C", "KS 7H 8C", "AS 9H 10C"});
        playTrick(round, {"2S", "QS", "KS", "AS"}); // seat 4 takes it and leads
        const Hand& leader = round.hands[4];
        EXPECT_EQ(round.trick.heartsBroken, rule);
        EXPECT_EQ(refusal(leader.held(), card("9H"), round.trick),
                  rule ? Refusal::None : Refusal::HeartsNotBroken);
        EXPECT_EQ(breaksHearts(card("QS"), rules), rule);
        // A heart breaks hearts under any rules.
        EXPECT_TRUE(breaksHearts(card("2H"), rules));
    }
}

TEST(HouseRules, PointsAndMoonsOfEachVariant) {
    struct Case {
        const char* rules;
        bool moon;        // seat 1 takes every heart and the queen
        bool jackToSeat1; // else seat 2 takes the jack
        std::array<int, kSeats + 1> points;
    };
    // Worked points. Apart from a moon, seats 1 and 2 take 13 each, and the jack takes 10 off its
    // taker: 13 becomes 3. On a moon by seat 1, the others get 26 each, or with subtract seat 1
    // gets -26, or -36 with the jack as well. With jack but no subtract, the jack's taker, seat 2,
    // gets 26 - 10 = 16.
    const Case cases[] = {
        {"none", false, true, {0, 13, 13, 0, 0}},
        {"jack", false, true, {0, 3, 13, 0, 0}},
        {"jack", false, false, {0, 13, 3, 0, 0}},
        {"none", true, true, {0, 0, 26, 26, 26}},
        {"subtract", true, true, {0, -26, 0, 0, 0}},
        {"jack,subtract", true, true, {0, -36, 0, 0, 0}},
        {"jack", true, false, {0, 0, 16, 26, 26}},
    };
    for (const Case& c : cases) {
        const HouseRules rules = rulesOf(c.rules);
        Round round;
        round.trick.rules = rules;
        if (c.moon) {
            round.points = {0, 26, 0, 0, 0};
            round.trick.pointsTaker = 1;
        } else {
            round.points = {0, 13, 13, 0, 0};
            round.trick.pointsTaker = kSeveralTakers;
        }
        round.trick.jackTaker = c.jackToSeat1 ? 1 : 2;
        // scoreRound returns 1 here for seat 1's moon and 0 otherwise, and it rewrites
        // round.points in place. Their sum must equal roundTotal for the rules and the moon, for
        // example 26 for none and 16 for jack without a moon.
        const int moon = scoreRound(round);
        EXPECT_EQ(moon, c.moon ? 1 : 0) << c.rules;
        EXPECT_EQ(round.points, c.points) << c.rules << (c.moon ? " moon" : "");
        EXPECT_EQ(std::accumulate(round.points.begin() + 1, round.points.end(), 0),
                  roundTotal(rules, c.moon))
            << c.rules;
    }
    // The jack's trick counts -10 to its taker as it is taken, for the table
    // to show; the points that make a moon stay the hearts and the queen.
    Round round = handBuilt(rulesOf("jack"), {"", "2D", "JD", "3D", "2H"});
    // Seat 2 takes the trick with JD. Its points count only the heart, 1; its score under the jack
    // rule is 1 - 10 = -9, and 1 under standard rules.
    const TrickEnd end = playTrick(round, {"2D", "JD", "3D", "2H"});
    EXPECT_EQ(end.taker, 2);
    EXPECT_EQ(end.points, 1);
    EXPECT_EQ(round.trick.jackTaker, 2);
    EXPECT_EQ(trickScore({0, card("2D"), card("JD"), card("3D"), card("2H")}, round.trick.rules),
              -9);
    EXPECT_EQ(trickScore({0, card("2D"), card("JD"), card("3D"), card("2H")}, HouseRules{}), 1);
}

TEST(HouseRules, PassingWithoutAHeldHand) {
    const HouseRules standard;
    const HouseRules noHold = rulesOf("nohold");
    // Standard passing cycles 1, 2, 3, then 0 every fourth round; without a held hand the cycle is
    // 1, 2, 3 and never gives 0.
    const int standardDirections[] = {1, 2, 3, 0, 1, 2, 3, 0};
    const int noHoldDirections[] = {1, 2, 3, 1, 2, 3, 1, 2};
    for (int round = 1; round <= 8; ++round) {
        EXPECT_EQ(passDirectionOf(round, standard), standardDirections[round - 1]) << round;
        EXPECT_EQ(passDirectionOf(round, noHold), noHoldDirections[round - 1]) << round;
    }
}

TEST(HouseRules, WholeRoundsOfEveryLevelAddUpToTheVariantsTotal) {
    const char* variants[] = {"none",     "jack",   "queen",
                              "subtract", "nohold", "jack,queen,subtract,nohold"};
    for (const char* names : variants) {
        const HouseRules rules = rulesOf(names);
        int moons = 0;
        // Each variant plays 24 whole rounds from seeds 1 to 24 with small search budgets. Even
        // seeds also search the pass, and the last level entry steps through every level as the
        // seed changes.
        for (std::uint32_t seed = 1; seed <= 24; ++seed) {
            RoundPlayers players;
            players.gameSeed = seed;
            for (SearchBudget& budget : players.budgets) {
                budget.samples = 8;
                budget.iterations = 200;
                // The searched pass too, where a level has one.
                budget.passDeals = seed % 2 == 0 ? 4 : 0;
            }
            players.levels = {Level::Classic, Level::Strong, Level::Expert, Level::Strong1,
                              static_cast<Level>(seed % kLevels)};
            Random random{seed};
            Round round;
            round.trick.rules = rules;
            const int moon =
                playRound(round, static_cast<int>(seed % 8) + 1, seed % 2 == 0, random, players);
            // Every round must end with no refused choice, all hands empty, all 52 cards marked as
            // played, and points that add up to the variant's total for a round with or without a
            // moon.
            ASSERT_NE(moon, kRefusedChoice) << names << " seed " << seed;
            moons += moon != 0;
            int cardsLeft = 0;
            for (int seat = 1; seat <= kSeats; ++seat) {
                cardsLeft += round.hands[static_cast<std::size_t>(seat)].count();
            }
            ASSERT_EQ(cardsLeft, 0) << names << " seed " << seed;
            EXPECT_EQ(std::popcount(round.playedCards), 52);
            EXPECT_EQ(std::accumulate(round.points.begin() + 1, round.points.end(), 0),
                      roundTotal(rules, moon != 0))
                << names << " seed " << seed;
        }
        // At least one of the 24 rounds must end without a moon.
        EXPECT_LT(moons, 24) << names;
    }
}
