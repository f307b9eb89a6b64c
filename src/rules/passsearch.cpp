// The pass searched: candidate passes played out over the same deals of the
// cards the seat has not seen.
#include "passsearch.h"

#include "rollout.h"
#include "strong.h"

#include <algorithm>
#include <bit>
#include <chrono>

namespace hearts {

// Builds the seat's knowledge once, then for each sampled deal plays every candidate from one
// shared passed round and sums the seat's points; points ends as the mean per deal.
int passPoints(const PassSituation& situation, const std::vector<std::array<Card, 3>>& passes,
               std::uint64_t seed, int deals, std::vector<double>& points, int maxMilliseconds,
               const MoonPlan* plan, double moonCost) {
    const Seat seat = situation.seat;
    const Hand& dealt = situation.dealt;
    points.assign(passes.size(), 0.0);
    // At the pass a seat knows its own thirteen cards and nothing else.
    Knowledge knowledge;
    knowledge.seat = seat;
    knowledge.unseen = kAllCards & ~dealt.held();
    for (int other = 1; other <= kSeats; ++other) {
        // The seat itself needs no unseen cards, and every other seat needs a full kSlots of them.
        knowledge.need[static_cast<std::size_t>(other)] = other == seat ? 0 : kSlots;
    }
    // The dealt hand is the same in every deal, so each candidate's slots are looked up once here.
    std::vector<std::array<int, 3>> slots;
    for (const std::array<Card, 3>& pass : passes) {
        slots.push_back({dealt.slotOf(pass[0]), dealt.slotOf(pass[1]), dealt.slotOf(pass[2])});
    }
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(maxMilliseconds > 0 ? maxMilliseconds : 1);
    SearchRandom random{seed ^ 0x9E3779B97F4A7C15ull};
    std::array<CardMask, kSeats + 1> hands{};
    std::vector<double> totals(passes.size(), 0.0);
    int played = 0;
    // Stops after `deals` deals, or earlier when sampleHands cannot deal the unseen cards; played
    // counts only deals on which every candidate was played out.
    for (; played < deals && sampleHands(knowledge, random, hands); ++played) {
        // Every candidate sees the deals the others did: the time is checked
        // between deals only.
        if (maxMilliseconds > 0 && played > 0 && std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        Round base;
        base.trick.rules = situation.rules;
        startRound(base, 1, situation.safeFirstTrick);
        base.passDirection = situation.direction;
        base.phase = Phase::Pass;
        base.hands[static_cast<std::size_t>(seat)] = dealt;
        for (int other = 1; other <= kSeats; ++other) {
            const auto at = static_cast<std::size_t>(other);
            if (other != seat) {
                replaceHand(base.hands[at], hands[at]);
                // Each other seat passes its sampled hand by the Strong rule, so the cards coming
                // back to the seat change with the deal.
                choosePass(base, other, strongPass(base.hands[at]));
            }
        }
        MoonPlan dealPlan = plan != nullptr ? *plan : searcherPlan(seat);
        // Noise is drawn once per deal and shared by every candidate, so a sampled policy draws
        // alike for all of them; at temperature 0 nothing is drawn.
        dealPlan.noise = dealPlan.temperature > 0 ? random.next() : 0;
        for (std::size_t i = 0; i < passes.size(); ++i) {
            // A fresh copy for each candidate, so one play-out leaves nothing behind for the next.
            Round round = base;
            choosePass(round, seat, slots[i]);
            exchangePasses(round);
            const int leader = beginPlay(round);
            const int moon = playOutWithMoons(round, leader, dealPlan);
            // A moon against the seat with moonCost 13 adds 26 + 13 = 39 for that deal.
            totals[i] += round.points[static_cast<std::size_t>(seat)] +
                         (moonAgainst(moon, seat) ? moonCost : 0.0);
        }
    }
    // With no deal played, points keeps the zeros assigned above.
    for (std::size_t i = 0; played > 0 && i < passes.size(); ++i) {
        points[i] = totals[i] / played;
    }
    return played;
}

std::vector<std::array<Card, 3>> candidatePasses(const Hand& hand, int dangerous) {
    const std::array<int, 53> danger = passDanger(hand);
    std::vector<Card> cards;
    // Set bits are taken lowest first, so cards starts in ascending order, which the stable sort
    // keeps on equal danger.
    for (CardMask left = hand.held(); left != 0; left &= left - 1) {
        cards.push_back(std::countr_zero(left));
    }
    // The rule's order: the most dangerous first, the lower card on a tie.
    std::stable_sort(cards.begin(), cards.end(), [&](Card a, Card b) {
        return danger[static_cast<std::size_t>(a)] > danger[static_cast<std::size_t>(b)];
    });
    // n is held at 3 or more: 7 gives 7·6·5/6 = 35 passes, the first being the three most
    // dangerous cards; 2 is raised to 3, giving one pass.
    const auto n =
        static_cast<std::size_t>(std::clamp(dangerous, 3, static_cast<int>(cards.size())));
    std::vector<std::array<Card, 3>> passes;
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            for (std::size_t c = b + 1; c < n; ++c) {
                passes.push_back({cards[a], cards[b], cards[c]});
            }
        }
    }
    return passes;
}

// Candidate 0 is kept unless another has strictly fewer mean points; with no deal played it is
// returned unweighed.
std::array<int, 3> searchedPass(const PassSituation& situation, std::uint64_t seed,
                                const PassBudget& budget) {
    const std::vector<std::array<Card, 3>> passes =
        candidatePasses(situation.dealt, budget.candidates);
    std::vector<double> points;
    std::size_t best = 0;
    MoonPlan plan = searcherPlan(situation.seat);
    plan.learned = budget.learned;
    plan.temperature = budget.temperature;
    if (passPoints(situation, passes, seed, budget.deals, points, budget.maxMilliseconds, &plan,
                   budget.moonCost) > 0) {
        for (std::size_t i = 1; i < passes.size(); ++i) {
            if (points[i] < points[best]) {
                best = i;
            }
        }
    }
    const Hand& dealt = situation.dealt;
    const std::array<Card, 3>& chosen = passes[best];
    return {dealt.slotOf(chosen[0]), dealt.slotOf(chosen[1]), dealt.slotOf(chosen[2])};
}

std::uint64_t passSeed(std::uint32_t gameSeed, int roundNumber, int seat) {
    SearchRandom mix{(static_cast<std::uint64_t>(gameSeed) << 32) ^
                     (static_cast<std::uint64_t>(roundNumber) << 8) ^
                     static_cast<std::uint64_t>(seat) ^ 0x5A55ull << 16};
    // One generator step spreads the packed game seed, round and seat into the pass's seed.
    return mix.next();
}

} // namespace hearts
