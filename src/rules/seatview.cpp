// A seat's view of a round, and a round made from one.
#include "seatview.h"

namespace hearts {

SeatView seatView(const Round& round, int seat) {
    SeatView view;
    view.seat = seat;
    // The seat keeps its own hand in full; the other hands reach the view only as counts.
    view.hand = round.hands[static_cast<std::size_t>(seat)];
    for (int other = 1; other <= kSeats; ++other) {
        view.cardsHeld[static_cast<std::size_t>(other)] =
            round.hands[static_cast<std::size_t>(other)].count();
    }
    // The pass is shown only in the play phase of a round that had one. It is read from the
    // receiver's entry, and empty (zero) entries are skipped.
    if (round.phase == Phase::Play && round.passDirection != 0) {
        view.passedTo = passReceiver(seat, round.passDirection);
        for (int card : round.passedCards[static_cast<std::size_t>(view.passedTo)]) {
            view.passedCards |= card != 0 ? cardBit(card) : 0;
        }
    }
    view.trickCards = round.trickCards;
    view.points = round.points;
    view.tricks = round.tricks;
    view.voidSuits = round.voidSuits;
    view.doubted = round.doubted;
    view.playedCards = round.playedCards;
    view.trick = round.trick;
    return view;
}

Round roundFrom(const SeatView& view) {
    Round round;
    // The other hands stay empty, and the turn goes to the viewing seat. passedTo and cardsHeld
    // are not copied across; knowledgeOf reads them from the view.
    round.hands[static_cast<std::size_t>(view.seat)] = view.hand;
    round.trickCards = view.trickCards;
    round.points = view.points;
    round.tricks = view.tricks;
    round.voidSuits = view.voidSuits;
    round.doubted = view.doubted;
    round.playedCards = view.playedCards;
    round.phase = Phase::Play;
    round.turn = view.seat;
    round.trick = view.trick;
    return round;
}

} // namespace hearts
