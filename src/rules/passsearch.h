#pragma once

#include "houserules.h"
#include "rollout.h"
#include "sampling.h"

#include <array>
#include <cstdint>
#include <vector>

// The pass weighed by playing the round out: the other hands dealt from the
// cards the seat does not hold, the others passing by the Strong rule (so
// the cards that come back depend on the deal), and every candidate pass
// played out over the same deals.
namespace hearts {

// What a seat knows when it passes: its own thirteen cards, the direction,
// and the rules of the round.
struct PassSituation {
    Hand dealt;
    Seat seat = 1;
    int direction = 1;
    HouseRules rules;
    bool safeFirstTrick = false;
};

// Each pass's mean points for the seat over `deals` deals of the unseen
// cards (fewer when time runs out first: every candidate always sees the
// same deals). Answers how many deals were played.
// The play-outs go as `plan` says (the seat's searcherPlan unless told); a
// plan that draws its cards draws them alike for every candidate of one deal.
// A moon shot against the seat counts moonCost points more than its 26.
int passPoints(const PassSituation& situation, const std::vector<std::array<Card, 3>>& passes,
               std::uint64_t seed, int deals, std::vector<double>& points, int maxMilliseconds = 0,
               const MoonPlan* plan = nullptr, double moonCost = 0);

// The passes worth weighing: every three of the hand's most dangerous
// cards by the Strong rule (its own pass among them, first).
std::vector<std::array<Card, 3>> candidatePasses(const Hand& hand, int dangerous = 7);

// How a searched pass is made: how many deals each candidate is played out
// over and the time it may take at most.
struct PassBudget {
    int deals = 96;
    int candidates = 7;
    int maxMilliseconds = 300;
    // The play-outs by the learned policy, its cards drawn at this
    // temperature (0: its best card); or else by the rules' rollouts.
    bool learned = false;
    double temperature = 0;
    // A moon shot against the seat counts this many points more than its
    // 26: a pass that gives away the stoppers costs more than it shows.
    double moonCost = 0;
};

// The slots the Strong player passes: its rule's candidates weighed over
// deals of the unseen cards, the cheapest kept (its rule's own pass on a
// tie).
std::array<int, 3> searchedPass(const PassSituation& situation, std::uint64_t seed,
                                const PassBudget& budget = {});

// The seed of a seat's pass: from the game's seed, the round and the seat.
std::uint64_t passSeed(std::uint32_t gameSeed, int roundNumber, int seat);

} // namespace hearts
