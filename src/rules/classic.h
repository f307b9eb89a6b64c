#pragma once

#include "round.h"

#include <array>

// The Classic computer player: a fixed order of simple rules over the hand
// in slot order and the trick on the table (classic.cpp).
namespace hearts {

// The three slots a computer seat passes, in the order it chooses them.
std::array<int, 3> computerPass(const Hand& hand);
// The slot a computer seat plays now; 0 when its rules find none (which
// for a follow is a fault of the game).
int computerPlay(const Round& round, int seat, Random& random);

// Which of the rules above gives a card played: asked of a card after the
// fact, from the same round as the seat had it then.
enum class ClassicRule : std::uint8_t {
    TwoOfClubs,         // the two of clubs opens the round
    RandomLead,         // a lead drawn at random among the safe cards
    HighLead,           // a lead from what is left when no safe card is held
    QueenOnHigherSpade, // the queen onto a spade trick the king or ace takes
    QueenWhenVoid,      // the queen thrown on a suit it cannot follow
    Follow,             // the first card of the suit in slot order, queen kept back
    PointsAway,         // points thrown when nobody or several took points
    PointsOnMoon,       // points onto a trick the sole taker of points does not win
    AnyCard,            // the first card it holds
    NotItsRule,         // not a card these rules give here
};
ClassicRule classicRuleFor(const Round& round, int seat, Card card);

} // namespace hearts
