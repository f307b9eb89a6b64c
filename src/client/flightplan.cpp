/*
 * Turns a table move into card flights between places on the table, using SeatMap to turn seats
 * into display positions. Position 1 is this copy's own seat, so its cards leave from or land in
 * the hand rather than a fan.
 */
#include "flightplan.h"

#include <array>

namespace flightplan {

int passedTo(int direction) {
    // Indexed by direction. Index 0 and any direction outside 1 to 3 give 0, meaning no target;
    // direction 1 gives position 2, 2 gives 4, and 3 gives 3.
    static constexpr std::array<int, 4> kPassedTo = {0, 2, 4, 3};
    return direction >= 1 && direction <= 3 ? kPassedTo[static_cast<std::size_t>(direction)] : 0;
}

int receivedFrom(int direction) {
    // Passed left, my cards come from the right; right, from the left; the
    // middle of the three when the direction is not known.
    static constexpr std::array<int, 4> kReceivedFrom = {3, 4, 2, 3};
    // Any direction outside 1 to 3 falls back to position 3.
    return direction >= 1 && direction <= 3 ? kReceivedFrom[static_cast<std::size_t>(direction)]
                                            : 3;
}

std::vector<Flight> plan(const TableMove& move, const SeatMap& seats) {
    std::vector<Flight> flights;
    switch (move.kind) {
    case TableMove::Kind::Reset:
        break;
    case TableMove::Kind::Dealt:
        for (int card : move.cards) {
            // Every dealt card flies from the middle to my hand, staggered.
            flights.push_back({card, {Place::Middle, 0}, {Place::HandCard, 1}, false, true});
        }
        break;
    case TableMove::Kind::Received:
        for (int card : move.cards) {
            flights.push_back({card,
                               {Place::Fan, receivedFrom(move.direction)},
                               {Place::HandCard, 1},
                               false,
                               false});
        }
        break;
    case TableMove::Kind::Passed:
        // A pass whose direction gives no target starts no flights.
        if (passedTo(move.direction) != 0) {
            for (int card : move.cards) {
                flights.push_back({card,
                                   {Place::HandCard, 1},
                                   {Place::Fan, passedTo(move.direction)},
                                   true,
                                   false});
            }
        }
        break;
    case TableMove::Kind::Played:
        // Only the first card of the move flies; a move without cards or with a seat outside 1 to
        // 4 starts nothing.
        if (!move.cards.empty() && move.seat >= 1 && move.seat <= 4) {
            const int position = seats.position(move.seat);
            // My own played card leaves my hand; any other seat's card leaves its fan.
            const Spot from = position == 1 ? Spot{Place::HandCard, 1} : Spot{Place::Fan, position};
            flights.push_back({move.cards.front(), from, {Place::Trick, position}, false, false});
        }
        break;
    case TableMove::Kind::Swept:
        if (move.seat >= 1 && move.seat <= 4) {
            const Spot pile{Place::Pile, seats.position(move.seat)};
            // Trick cards are re-indexed from seat to display position, so each flight starts from
            // the place where that card is drawn; index 0 stays unused.
            std::array<int, 5> byPosition{};
            for (int seat = 1; seat <= 4; ++seat) {
                byPosition[static_cast<std::size_t>(seats.position(seat))] =
                    move.trick[static_cast<std::size_t>(seat)];
            }
            for (int position = 1; position <= 4; ++position) {
                const int card = byPosition[static_cast<std::size_t>(position)];
                // An empty place (card 0) flies nothing.
                if (card != 0) {
                    flights.push_back({card, {Place::Trick, position}, pile, true, false});
                }
            }
        }
        break;
    }
    return flights;
}

} // namespace flightplan
