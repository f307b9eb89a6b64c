#pragma once

#include "round.h"

// A seat's claim of the rest of a round, judged exactly on the hands as
// they are: it holds when the seat takes every trick left however the
// others play (the claimer choosing its cards), or when no card left
// changes anyone's points.
namespace hearts {

struct ClaimVerdict {
    enum class Kind { TakesAll, NoPointsLeft, Refused };
    Kind kind = Kind::Refused;
    // Refused: a seat that can still take a trick, and the card it takes
    // it with.
    int beatingSeat = 0;
    int beatingCard = 0;
};

ClaimVerdict judgeClaim(const Round& round, int claimer);

// Whether the cards left in the round (held and on the table) carry no
// points: hearts, the queen of spades, the jack of diamonds by its rule.
bool noPointsLeft(const Round& round);

} // namespace hearts
