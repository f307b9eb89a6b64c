#pragma once

#include "analysis.h"
#include "roundrecord.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A round looked back at: each of a player's choices weighed by the Strong
// player from that seat's view at the moment, and the reason a computer
// seat had for a card.
namespace hearts {

// A choice that cost at least this many expected points is marked.
constexpr double kCostlyPoints = 1.0;

// One of the player's choices weighed: the pass (play < 0) or a card.
struct ChoiceReview {
    int play = -1; // index into the record's plays; -1 for the pass
    int trick = 0; // 1..13, 0 for the pass
    std::array<Card, 3> chosen{};
    std::array<Card, 3> strong{};
    double chosenPoints = 0;
    double strongPoints = 0;
    double cost() const { return chosenPoints - strongPoints; }
    bool costly() const { return cost() >= kCostlyPoints; }
    // "Trick 5: keeping the queen of spades cost about 4.1 points; ...".
    std::string line() const;
};

struct RoundReview {
    std::vector<ChoiceReview> choices;
    bool finished = false; // false: cancelled before the end
    // The expected points lost over the round, the marked choices' sum.
    double pointsLost() const;
};

// The decisions of `seat` in a record, weighed one by one. `progress` is
// told (done, total) after each; `cancel` set stops the work between two.
RoundReview reviewRound(const RoundRecord& record, Seat seat,
                        const std::atomic<bool>* cancel = nullptr,
                        const std::function<void(int, int)>& progress = {},
                        int deals = kJudgedDeals, const SearchBudget& budget = {});
// How many decisions reviewRound weighs for a seat.
int decisionsOf(const RoundRecord& record, Seat seat);

// One card of the record weighed from its seat's view then.
ChoiceReview reviewPlay(const RoundRecord& record, std::size_t index, int deals = kJudgedDeals,
                        const SearchBudget& budget = {});

// Why a computer seat played the card at record.plays[index], from that
// seat's view at the moment: the Classic rule, or the Strong search's top
// cards with their expected points. Nothing for a person's card.
std::optional<std::string> whyThatCard(const RoundRecord& record, std::size_t index);

} // namespace hearts
