#pragma once

#include "seatmap.h"
#include "tableevents.h"

#include <vector>

// Which cards fly where when cards move at the table: a plan in places of
// the table (a card of my hand, an opponent's fan, a place of the trick, a
// taker's pile, the middle of the table) that a view turns into points
// and draws. Seats are drawn at display positions 1 (mine, at the bottom)
// to 4 (see SeatMap).
namespace flightplan {

enum class Place : std::uint8_t {
    HandCard, // where the card stands in my hand
    Fan,      // the top card of an opponent's fan, at `position`
    Trick,    // the trick's place of the seat at `position`
    Pile,     // the trick pile of the seat at `position`
    Middle,   // the middle of the table, where a deal comes from
};

struct Spot {
    Place place = Place::Middle;
    int position = 0;
    bool operator==(const Spot&) const = default;
};

struct Flight {
    int card = 0;
    Spot from;
    Spot to;
    // Fades as it goes: a trick swept away, cards passed on.
    bool fades = false;
    // Dealt: each card of the hand sets off a moment after the one before.
    bool staggered = false;
    bool operator==(const Flight&) const = default;
};

// The display position that receives my passed cards, and the one my
// received cards come from, by passing direction (1 left, 2 right, 3 across).
int passedTo(int direction);
int receivedFrom(int direction);

// The flights a move starts; none for a reset (and nothing flies on).
std::vector<Flight> plan(const TableMove& move, const SeatMap& seats);

} // namespace flightplan
