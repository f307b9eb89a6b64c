// What a seat's cards say of its hand, and the deals that listen to it.
#include "cardtext.h"
#include "inference.h"
#include "sampling.h"
#include "seatview.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

using namespace hearts;

namespace {

CardMask cards(const std::string& text) {
    CardMask mask = 0;
    for (int c : hand(text)) {
        mask |= cardBit(c);
    }
    return mask;
}

// A trick on the table: the leader's card first, then the others in turn.
struct TrickSoFar {
    TrickState trick;
    std::array<int, kSeats + 1> cards{};
};

TrickSoFar trickOf(int leader, const std::string& played, bool firstTrick = false,
                   bool safe = false) {
    TrickSoFar t;
    t.trick.firstTrick = firstTrick;
    t.trick.safeFirstTrick = safe;
    int seat = leader;
    for (int c : hand(played)) {
        if (t.trick.ledCard == 0) {
            t.trick.ledCard = c;
            t.trick.leader = leader;
        }
        t.cards[static_cast<std::size_t>(seat)] = c;
        seat = seat % kSeats + 1;
    }
    return t;
}

} // namespace

TEST(Inference, ACardAgainstSensiblePlayMakesTheCardsItWouldHaveUsedDoubtful) {
    struct Case {
        const char* what;
        const char* trick;  // on the table before the card, the leader first
        const char* played; // played before this trick
        const char* card;
        const char* doubted; // "" for nothing
        bool safeFirstTrick = false;
    };
    const Case cases[] = {
        {"a spade led with the queen out", "", "", "5S", "QS"},
        {"a spade led once the queen is gone", "", "QS", "5S", ""},
        {"the queen led", "", "", "QS", ""},
        {"a club led", "", "", "5C", ""},
        {"a heart shed, not the queen", "2D", "", "KH", "QS"},
        {"the queen shed", "2D", "", "QS", ""},
        {"a shed on a safe first trick, where the queen may not go", "2C", "", "AD", "", true},
        {"a low spade under the king", "KS", "", "4S", "QS"},
        {"a low spade under a low spade", "3S", "", "4S", ""},
        {"a club ducked under a trick with points", "9C AH", "", "4C", ""},
        {"a trick with points taken by a card that could have ducked", "9C AH", "", "KC",
         "2C 3C 4C 5C 6C 7C 8C"},
        {"a trick without points taken", "9C 2C", "", "KC", ""},
        {"the cards played are nobody's to doubt", "9C AH", "3C 4C", "KC", "2C 5C 6C 7C 8C"},
    };
    for (const Case& c : cases) {
        const TrickSoFar t = trickOf(1, c.trick, std::string(c.trick) == "2C", c.safeFirstTrick);
        const CardMask played = cards(c.played) | cards(c.trick);
        EXPECT_EQ(doubtedByCard(t.trick, t.cards, played, card(c.card)), cards(c.doubted))
            << c.what;
    }
}

TEST(Inference, TheTableNotesWhatEachSeatShowedAndEverySeatSeesIt) {
    // Seat 2 leads the king of spades; seat 3 follows low with the queen
    // still out, seat 4 too.
    Round round;
    startRound(round, 4, false);
    const std::array<const char*, kSeats + 1> hands = {"", "2C 3C", "KS 5D", "4S 6D", "5S 7D"};
    for (int seat = 1; seat <= kSeats; ++seat) {
        int slot = 1;
        for (int c : hand(hands[static_cast<std::size_t>(seat)])) {
            round.hands[static_cast<std::size_t>(seat)].put(slot++, c);
        }
    }
    round.phase = Phase::Play;
    for (int seat : {2, 3, 4}) {
        const Hand& held = round.hands[static_cast<std::size_t>(seat)];
        playTableCard(round, seat, held.slotOf(held.at(1)));
    }
    EXPECT_EQ(round.doubted[2], cards("QS")) << "leading spades";
    EXPECT_EQ(round.doubted[3], cards("QS"));
    EXPECT_EQ(round.doubted[4], cards("QS"));
    EXPECT_EQ(round.doubted[1], 0u);
    EXPECT_EQ(seatView(round, 1).doubted, round.doubted);
    EXPECT_EQ(roundFrom(seatView(round, 1)).doubted, round.doubted);
}

TEST(Inference, DealsGiveADoubtedCardLessOftenAndAVoidSuitNever) {
    // Seat 1 at a round's start; seat 3 has shown no hearts, seat 2 ducked
    // the queen's trick.
    Round round;
    for (std::uint32_t seed = 9;
         round.hands[2].count() == 0 || round.hands[1].holds(kQueenOfSpades); ++seed) {
        startRound(round, 4, false);
        Random random{seed};
        deal(round, random);
    }
    SeatView view = seatView(round, 1);
    view.voidSuits[3] = static_cast<std::uint8_t>(1u << kHearts);
    view.doubted[2] = cardBit(kQueenOfSpades);
    constexpr int kDeals = 3000;
    for (const int trust : {1, 4}) {
        Knowledge knowledge = knowledgeOf(view);
        knowledge.trust = trust;
        SearchRandom sampler{17};
        int queenWithTwo = 0;
        int queenWithFour = 0;
        for (int d = 0; d < kDeals; ++d) {
            std::array<CardMask, kSeats + 1> dealt{};
            ASSERT_TRUE(sampleHands(knowledge, sampler, dealt));
            ASSERT_EQ(dealt[3] & suitCards(kHearts), 0u) << "a void suit dealt";
            queenWithTwo += (dealt[2] >> kQueenOfSpades) & 1;
            queenWithFour += (dealt[4] >> kQueenOfSpades) & 1;
        }
        SCOPED_TRACE(trust);
        if (trust == 1) {
            EXPECT_NEAR(queenWithTwo, queenWithFour, 0.2 * queenWithFour);
        } else {
            // Seat 2 would hold it a third of the time (its share, beside
            // seats 3 and 4); far less once its play is believed.
            EXPECT_LT(queenWithTwo, queenWithFour / 2);
            EXPECT_GT(queenWithTwo, 0) << "doubtful is not impossible";
        }
    }
}
