#pragma once

#include "classic.h"
#include "seatview.h"
#include "strong.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A player's choices weighed by the Strong player, from what the player's
// seat knew at the moment and nothing more; and the reasons a computer seat
// had for its card. For the review of a round.
namespace hearts {

// How many deals of the unseen cards a choice is weighed over, unless told.
constexpr int kJudgedDeals = 400;

struct CardValue {
    Card card = kNoCard;
    double points = 0; // expected points of the round for the seat
    int visits = 0;    // how often the search tried it
};

// The Strong search's cards at a seat's turn, most tried first, each with
// the seat's expected points from the search.
std::vector<CardValue> searchedCards(const SeatView& view, std::uint64_t seed,
                                     const SearchBudget& budget = {});

// A card played weighed against the Strong player's card from the same
// view: both played out over the same deals of the unseen cards.
struct PlayVerdict {
    Card chosen = kNoCard;
    Card strong = kNoCard;
    double chosenPoints = 0;
    double strongPoints = 0;
    double cost() const { return chosenPoints - strongPoints; }
};
PlayVerdict judgePlay(const SeatView& view, Card chosen, std::uint64_t seed,
                      int deals = kJudgedDeals, const SearchBudget& budget = {});

// A pass weighed against the Strong player's pass of the same hand: the
// other hands dealt from the cards the seat did not hold, every other seat
// passing as the Strong player does, and the round played out.
struct PassVerdict {
    std::array<Card, 3> chosen{};
    std::array<Card, 3> strong{};
    double chosenPoints = 0;
    double strongPoints = 0;
    double cost() const { return chosenPoints - strongPoints; }
};
PassVerdict judgePass(const Hand& dealt, Seat seat, int direction,
                      const std::array<Card, 3>& chosen, const HouseRules& rules,
                      bool safeFirstTrick, std::uint64_t seed, int deals = kJudgedDeals);

// The Classic rule of a card in words: "It follows suit with ...".
std::string classicReason(ClassicRule rule);

} // namespace hearts
