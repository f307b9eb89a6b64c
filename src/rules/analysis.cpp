// Choices weighed by playing the round out over many deals of the cards a
// seat has not seen: the same deals for both choices, so that the
// difference is the choice's and not the deals'.
#include "analysis.h"

#include "passsearch.h"
#include "players.h"
#include "rollout.h"
#include "sampling.h"
#include "treesearch.h"

#include <algorithm>
#include <chrono>

namespace hearts {

namespace {

// The seat's points when `card` is played now in `line` and the round
// is played out.
int pointsAfter(Round line, Seat seat, Card card) {
    // line is taken by value, so each call plays out its own copy of the round.
    const int slot = line.hands[static_cast<std::size_t>(seat)].slotOf(card);
    line.trick.leadTwoOfClubs = false;
    playCard(line, seat, slot);
    // Play continues from the next seat and wraps from the last seat back to 1; with four seats,
    // seat 4 hands on to seat 1.
    playOutWithMoons(line, seat % kSeats + 1, searcherPlan(seat));
    return line.points[static_cast<std::size_t>(seat)];
}

} // namespace

std::vector<CardValue> searchedCards(const SeatView& view, std::uint64_t seed,
                                     const SearchBudget& budget) {
    const Round seen = roundFrom(view);
    const CardMask legal = legalCards(view.hand.held(), seen.trick);
    std::vector<CardValue> cards;
    // With no legal card the search is skipped and the list is empty.
    if (legal == 0) {
        return cards;
    }
    const Knowledge knowledge = knowledgeOf(view);
    SearchRandom random{seed};
    SearchBudget searched = budget;
    // Only this copy has moonFear zeroed; the caller's budget is left as it was.
    searched.moonFear = 0;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(std::max(budget.maxMilliseconds, 1000));
    const TreeResults results =
        searchTree(seen, view.seat, knowledge, random, searched, deadline, searcherPlan(view.seat));
    // left & (left - 1) clears the lowest set bit, so each legal card is visited once, lowest card
    // number first.
    for (CardMask left = legal; left != 0; left &= left - 1) {
        const int card = std::countr_zero(left);
        const auto at = static_cast<std::size_t>(card);
        // The search's results run from 1 (no points) to 0 (all 26).
        cards.push_back({card, (1.0 - results.value[at]) * 26.0, results.visits[at]});
    }
    // stable_sort keeps cards with equal visits in card-number order.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const CardValue& a, const CardValue& b) { return a.visits > b.visits; });
    return cards;
}

PlayVerdict judgePlay(const SeatView& view, Card chosen, std::uint64_t seed, int deals,
                      const SearchBudget& budget) {
    PlayVerdict verdict;
    verdict.chosen = chosen;
    verdict.strong = strongCard(view, seed, budget);
    // If the search names no card, the chosen card is compared with itself and the cost is zero.
    if (verdict.strong == kNoCard) {
        verdict.strong = chosen;
    }
    const Round seen = roundFrom(view);
    const Knowledge knowledge = knowledgeOf(view);
    // The seed is mixed with a constant so the sampled deals do not repeat the search's random
    // stream.
    SearchRandom random{seed ^ 0x5DEECE66Dull};
    std::array<CardMask, kSeats + 1> hands{};
    long chosenTotal = 0;
    long strongTotal = 0;
    int dealt = 0;
    // The loop stops early if sampleHands fails, so dealt counts the deals actually played and is
    // the divisor below.
    for (; dealt < deals && sampleHands(knowledge, random, hands); ++dealt) {
        Round line = seen;
        // Each seat but the judged one gets its sampled hand, so both cards are played out over
        // the very same deal.
        for (int other = 1; other <= kSeats; ++other) {
            if (other != view.seat) {
                replaceHand(line.hands[static_cast<std::size_t>(other)],
                            hands[static_cast<std::size_t>(other)]);
            }
        }
        chosenTotal += pointsAfter(line, view.seat, chosen);
        // When the strong card is the chosen card, the second playout is skipped.
        strongTotal += verdict.strong == chosen ? 0 : pointsAfter(line, view.seat, verdict.strong);
    }
    // With no deal sampled, both averages stay 0.
    if (dealt > 0) {
        verdict.chosenPoints = static_cast<double>(chosenTotal) / dealt;
        verdict.strongPoints = verdict.strong == chosen ? verdict.chosenPoints
                                                        : static_cast<double>(strongTotal) / dealt;
    }
    return verdict;
}

PassVerdict judgePass(const Hand& dealt, Seat seat, int direction,
                      const std::array<Card, 3>& chosen, const HouseRules& rules,
                      bool safeFirstTrick, std::uint64_t seed, int deals) {
    PassVerdict verdict;
    verdict.chosen = chosen;
    // The Strong player's own pass: the same round, the same verdict.
    const std::array<int, 3> strongSlots =
        untimedStrongPass(PassSituation{dealt, seat, direction, rules, safeFirstTrick}, seed);
    // untimedStrongPass answers with slots of the dealt hand; at turns them into cards.
    for (std::size_t k = 0; k < 3; ++k) {
        verdict.strong[k] = dealt.at(strongSlots[k]);
    }
    // The passes are compared as sets of cards, so the same three cards in another order count as
    // the same pass.
    auto sameCards = [](const std::array<Card, 3>& a, const std::array<Card, 3>& b) {
        CardMask ma = 0;
        CardMask mb = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            ma |= cardBit(a[k]);
            mb |= cardBit(b[k]);
        }
        return ma == mb;
    };
    const bool same = sameCards(chosen, verdict.strong);
    // Both passes over the same deals; the Strong pass not twice.
    std::vector<std::array<Card, 3>> passes{chosen};
    if (!same) {
        passes.push_back(verdict.strong);
    }
    std::vector<double> points;
    passPoints(PassSituation{dealt, seat, direction, rules, safeFirstTrick}, passes, seed, deals,
               points);
    // points holds one entry per pass; when the passes are the same there is one entry, back()
    // reads it too, and the cost is zero.
    verdict.chosenPoints = points[0];
    verdict.strongPoints = points.back();
    return verdict;
}

std::string classicReason(ClassicRule rule) {
    switch (rule) {
    case ClassicRule::TwoOfClubs:
        return "It held the two of clubs, which opens the round.";
    case ClassicRule::RandomLead:
        return "Its rule for a lead: a card drawn at random from its hand, never the queen, king "
               "or "
               "ace of spades, nor a heart before hearts are broken.";
    case ClassicRule::HighLead:
        return "It had no other card its rule for a lead allows, so it led one of what was left.";
    case ClassicRule::QueenOnHigherSpade:
        return "Its rule: the queen of spades goes onto a spade trick that the king or ace "
               "already takes.";
    case ClassicRule::QueenWhenVoid:
        return "Its rule: when it cannot follow suit, the queen of spades goes first.";
    case ClassicRule::Follow:
        return "Its rule: follow suit with the first card of the suit in its hand as dealt, "
               "keeping the queen of spades back (not always its lowest).";
    case ClassicRule::PointsAway:
        return "Its rule: when it cannot follow suit, it throws its highest heart.";
    case ClassicRule::PointsOnMoon:
        return "Its rule: one player had taken every point so far, so it threw a point card on "
               "a trick that player does not take, to stop a moon.";
    case ClassicRule::AnyCard:
        return "It could not follow suit and had no points it could throw, so it threw the first "
               "card in its hand.";
    case ClassicRule::NotItsRule:
        break;
    }
    // NotItsRule breaks out of the switch and gets this sentence.
    return "This card was played for it by another hand (a person, or a time limit).";
}

} // namespace hearts
