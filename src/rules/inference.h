#pragma once

#include "cards.h"
#include "round.h"
#include "trickstate.h"

#include <array>

// What a card played says of the hand it came from, read by a model of
// sensible play that is the same for every seat: a player holding the queen
// of spades sheds it on the first trick it cannot follow and under a higher
// spade, does not lead spades to flush it out, and does not take a trick
// with points when a lower card of the suit would have let it pass. A card
// played against that model makes the cards it would have used unlikely in
// that hand. Nothing here is certain: the deals of a search hold such cards
// less often, never never.
namespace hearts {

// The cards (of those not yet played) that a seat's card makes unlikely in
// its hand: `trick` and `trickCards` as they stood before the card, `played`
// the cards played before it.
CardMask doubtedByCard(const TrickState& trick, const std::array<int, kSeats + 1>& trickCards,
                       CardMask played, Card card);

// A card seen played by `seat`, noted in every seat's doubts: what it says
// of that seat's hand added, the card itself no longer anyone's to doubt.
// `trick`, `trickCards` and `played` as they stood before the card. The
// host and every client note the same cards alike.
void noteCardSeen(std::array<CardMask, kSeats + 1>& doubted, const TrickState& trick,
                  const std::array<int, kSeats + 1>& trickCards, CardMask played, int seat,
                  Card card);

// A card played at the table, where every seat sees it: noted, then played.
void playTableCard(Round& round, int seat, int slot);

} // namespace hearts
