// The model of sensible play that a seat's cards are read by.
#include "inference.h"

namespace hearts {

CardMask doubtedByCard(const TrickState& trick, const std::array<int, kSeats + 1>& trickCards,
                       CardMask played, Card card) {
    const CardMask queen = cardBit(kQueenOfSpades);
    const bool queenOut = (played & queen) == 0 && card != kQueenOfSpades;
    CardMask doubted = 0;
    if (trick.leading()) {
        // Leading a spade flushes the queen: its holder keeps spades back.
        if (queenOut && getsuit(card) == kSpades) {
            doubted |= queen;
        }
        return doubted;
    }
    const int ledSuit = getsuit(trick.ledCard);
    const int winner = trickCards[static_cast<std::size_t>(trickTaker(trickCards, trick.leader))];
    if (getsuit(card) != ledSuit) {
        // The first chance to shed the queen is taken, where the rules allow it.
        if (queenOut && !trick.safeTrick()) {
            doubted |= queen;
        }
        return doubted;
    }
    if (queenOut && ledSuit == kSpades && winner > kQueenOfSpades) {
        // The king or the ace of spades wins: the queen would have gone under it.
        doubted |= queen;
    }
    bool points = false;
    for (int seat = 1; seat <= kSeats; ++seat) {
        points = points || isPointCard(trickCards[static_cast<std::size_t>(seat)]);
    }
    if (points && card > winner) {
        // Taking points with a card the suit could have ducked under.
        doubted |= suitCards(ledSuit) & (cardBit(winner) - 1);
    }
    return doubted & ~played & ~cardBit(card);
}

void noteCardSeen(std::array<CardMask, kSeats + 1>& doubted, const TrickState& trick,
                  const std::array<int, kSeats + 1>& trickCards, CardMask played, int seat,
                  Card card) {
    doubted[static_cast<std::size_t>(seat)] |= doubtedByCard(trick, trickCards, played, card);
    for (CardMask& cards : doubted) {
        cards &= ~cardBit(card);
    }
}

void playTableCard(Round& round, int seat, int slot) {
    const Card card = round.hands[static_cast<std::size_t>(seat)].at(slot);
    if (card != kNoCard) {
        noteCardSeen(round.doubted, round.trick, round.trickCards, round.playedCards, seat, card);
    }
    playCard(round, seat, slot);
}

} // namespace hearts
