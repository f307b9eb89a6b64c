#pragma once

#include "players.h"
#include "round.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A round as it was played, card by card, to be looked back at: the hands
// as dealt (by slot, as the host dealt them), who passed which slots, and
// every card in its order. Played again through the rules it gives back
// the round exactly as it stood at every moment, so each seat's view then,
// and what a computer seat chose from it, can be asked again.
namespace hearts {

struct RoundRecord {
    struct Play {
        Seat seat = 0;
        Card card = kNoCard;
    };
    int roundNumber = 0;
    int passDirection = 0;
    bool safeFirstTrick = false;
    HouseRules rules;
    std::array<std::array<Card, kSlots + 1>, kSeats + 1> dealt{}; // [seat][slot]
    std::array<std::array<Slot, 3>, kSeats + 1> passSlots{};      // 0s: no pass
    std::vector<Play> plays;
    // The round ended by a claim or with no points left: the cards not
    // played went to this seat (0: nobody, no points being left); -1: every
    // card was played.
    int restTakenBy = -1;
    std::array<int, kSeats + 1> scored{}; // the round's points as scored
    int moon = 0;
    // Who played each seat: a computer level, or nothing for a person.
    std::array<std::optional<Level>, kSeats + 1> computer{};
    std::array<std::string, kSeats + 1> names{};
    // The Strong seats' decisions came from this game's seed.
    std::uint32_t gameSeed = 0;
    bool complete() const { return restTakenBy >= 0 || plays.size() == 52; }
};

// The cards a seat passed in a record, in the order chosen (0s: none).
std::array<Card, 3> passedCards(const RoundRecord& record, Seat seat);

// The round just dealt (phase Pass, or Play when nothing is passed).
Round roundAtDeal(const RoundRecord& record);
// The round as it stood when the card record.plays[index] was chosen: its
// seat's turn, the cards before it on the table. index == plays.size():
// after the last card.
Round roundBefore(const RoundRecord& record, std::size_t index);

// A trick of a record as the review shows it.
struct ReviewTrick {
    Seat leader = 0;
    std::array<Card, kSeats + 1> cards{}; // by seat
    Seat taker = 0;
    int points = 0;
    std::array<int, kSeats + 1> pointsAfter{}; // each seat's points of the round after it
    std::size_t firstPlay = 0;                 // index of its lead in plays
};
std::vector<ReviewTrick> tricksOf(const RoundRecord& record);

} // namespace hearts
