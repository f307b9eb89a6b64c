// A claim of the rest of a round, judged exactly: against a plain search of
// every line of play on random endings, and on positions by hand.
#include "claim.h"
#include "round.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

using hearts::ClaimVerdict;
using hearts::Round;

// Whether the claimer takes every trick left, trying every legal card of
// every seat: the reference the judged claim must agree with.
bool everyLine(const Round& round, int claimer) {
    if (round.turn == 0 || round.hands[static_cast<std::size_t>(round.turn)].count() == 0) {
        return true;
    }
    const bool claimerMoves = round.turn == claimer;
    const hearts::SlotMask legal = hearts::legalSlots(round, round.turn);
    for (int slot = 1; slot <= 13; ++slot) {
        if ((legal & (1u << static_cast<unsigned>(slot))) == 0) {
            continue;
        }
        Round next = round;
        hearts::playCard(next, round.turn, slot);
        bool line = true;
        if (hearts::trickComplete(next)) {
            const hearts::TrickEnd end = hearts::endTrick(next);
            next.turn = end.taker;
            line = end.taker == claimer;
        } else {
            next.turn = next.turn % hearts::kSeats + 1;
        }
        line = line && everyLine(next, claimer);
        if (claimerMoves && line) {
            return true;
        }
        if (!claimerMoves && !line) {
            return false;
        }
    }
    return !claimerMoves;
}

// A round in play with `cards` cards a seat left, dealt from a shuffle,
// hearts broken, seat `leader` to lead.
Round ending(std::mt19937& random, int cards, int leader) {
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 1);
    std::shuffle(deck.begin(), deck.end(), random);
    Round round;
    round.phase = hearts::Phase::Play;
    round.trick.firstTrick = false;
    round.trick.heartsBroken = true;
    for (int seat = 1; seat <= hearts::kSeats; ++seat) {
        for (int slot = 1; slot <= cards; ++slot) {
            const int card = deck[static_cast<std::size_t>((seat - 1) * cards + slot - 1)];
            round.hands[static_cast<std::size_t>(seat)].putNew(slot, card, hearts::getsuit(card));
        }
    }
    round.turn = leader;
    return round;
}

} // namespace

TEST(Claim, AgreesWithEveryLineOfPlay) {
    std::mt19937 random(2026);
    int holds = 0;
    int refused = 0;
    for (int game = 0; game < 400; ++game) {
        const int cards = 1 + game % 4;
        const Round round = ending(random, cards, 1 + game % 4);
        for (int claimer = 1; claimer <= hearts::kSeats; ++claimer) {
            const ClaimVerdict verdict = hearts::judgeClaim(round, claimer);
            if (verdict.kind == ClaimVerdict::Kind::NoPointsLeft) {
                continue;
            }
            const bool expected = everyLine(round, claimer);
            EXPECT_EQ(verdict.kind == ClaimVerdict::Kind::TakesAll, expected)
                << "game " << game << ", claimer " << claimer;
            if (!expected) {
                EXPECT_NE(verdict.beatingSeat, claimer);
                EXPECT_NE(verdict.beatingCard, 0);
            }
            (expected ? holds : refused) += 1;
        }
    }
    // The endings hold claims both ways.
    EXPECT_GT(holds, 20);
    EXPECT_GT(refused, 20);
}

TEST(Claim, PositionsByHand) {
    const auto deal = [](std::initializer_list<std::initializer_list<int>> hands) {
        Round round;
        round.phase = hearts::Phase::Play;
        round.trick.firstTrick = false;
        round.trick.heartsBroken = true;
        int seat = 1;
        for (const auto& cards : hands) {
            int slot = 1;
            for (const int card : cards) {
                round.hands[static_cast<std::size_t>(seat)].putNew(slot++, card,
                                                                   hearts::getsuit(card));
            }
            ++seat;
        }
        round.turn = 1;
        return round;
    };
    // Spades are 27 (two) .. 39 (ace); hearts 40..52. Seat 1 holds the top
    // two spades and leads: the claim holds.
    EXPECT_EQ(hearts::judgeClaim(deal({{39, 38}, {27, 28}, {29, 40}, {30, 31}}), 1).kind,
              ClaimVerdict::Kind::TakesAll);
    // Seat 2 keeps the king of spades behind a small spade: refused, and
    // the king is named.
    const ClaimVerdict kept = hearts::judgeClaim(deal({{39, 37}, {38, 27}, {29, 40}, {30, 31}}), 1);
    EXPECT_EQ(kept.kind, ClaimVerdict::Kind::Refused);
    EXPECT_EQ(kept.beatingSeat, 2);
    EXPECT_EQ(kept.beatingCard, 38);
    // Only spades without the queen left: no points to take.
    EXPECT_EQ(hearts::judgeClaim(deal({{27}, {28}, {29}, {30}}), 3).kind,
              ClaimVerdict::Kind::NoPointsLeft);
}
