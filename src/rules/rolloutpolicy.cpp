// The learned rollout policy: a card described in numbers and weighed.
#include "rolloutpolicy.h"

#include "rolloutweights.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace hearts {

namespace {

constexpr CardMask kHighSpades = cardBit(kKingOfSpades) | cardBit(kAceOfSpades);

// countl_zero counts down from bit 63, so 63 minus it is the top set bit; a zero mask would give
// -1, which its caller avoids.
int highestCard(CardMask cards) {
    return 63 - std::countl_zero(cards);
}

// The seat that has taken every point of the round so far, 0 for none.
int onlyTaker(const Round& round) {
    const int taker = soleTaker(round.points);
    // Keeps soleTaker's answer only when it is a seat 1..kSeats; any other answer, such as several
    // takers, reads as 0.
    return taker >= 1 && taker <= kSeats ? taker : 0;
}

} // namespace

CardRole roleOf(const Round& round, CardMask legal) {
    if (round.trick.ledCard == 0) {
        return CardRole::Lead;
    }
    // Follow when any legal card is of the led suit, Discard when none is; each role has its own
    // block of weights.
    return (legal & suitCards(getsuit(round.trick.ledCard))) != 0 ? CardRole::Follow
                                                                  : CardRole::Discard;
}

namespace {

// What every card of one decision shares: the hand, the unseen cards and
// the trick so far.
struct Situation {
    int seat = 0;
    CardMask own = 0;
    CardMask unseen = 0;
    bool queenElsewhere = false;
    int winner = 0;    // the trick's taker so far, 0 when leading
    int winning = 0;   // its card
    bool last = false; // the trick's fourth card
    int trickPoints = 0;
    bool jackOnTrick = false;
    int taker = 0;      // the seat with every point so far, 0 for none
    float handSize = 0; // the cards held, of 13
    // By suit: the cards held and the cards unseen.
    std::array<int, kHearts + 1> ownIn{};
    std::array<int, kHearts + 1> unseenIn{};
};

// Built once per decision and shared by every legal card scored, since none of it depends on the
// card weighed.
Situation situationOf(const Round& round, int seat) {
    Situation at;
    at.seat = seat;
    at.own = round.hands[static_cast<std::size_t>(seat)].held();
    // playCard marks the cards on the current trick as played, so they are not counted unseen.
    at.unseen = kAllCards & ~round.playedCards & ~at.own;
    at.queenElsewhere = (at.unseen & cardBit(kQueenOfSpades)) != 0;
    at.taker = onlyTaker(round);
    int held = 0;
    for (int suit = kClubs; suit <= kHearts; ++suit) {
        const auto index = static_cast<std::size_t>(suit);
        at.ownIn[index] = std::popcount(at.own & suitCards(suit));
        at.unseenIn[index] = std::popcount(at.unseen & suitCards(suit));
        held += at.ownIn[index];
    }
    at.handSize = static_cast<float>(held) / 13.0f;
    if (round.trick.ledCard != 0) {
        // Seats yet to play hold 0, which never beats a card, so this is the taker of the cards
        // down so far.
        at.winner = trickTaker(round.trickCards, round.trick.leader);
        at.winning = round.trickCards[static_cast<std::size_t>(at.winner)];
        int onTable = 0;
        for (int other = 1; other <= kSeats; ++other) {
            const int played = round.trickCards[static_cast<std::size_t>(other)];
            onTable += played != 0;
            at.trickPoints += cardPoints(played);
            at.jackOnTrick = at.jackOnTrick || played == kJackOfDiamonds;
        }
        // Three cards already down: this seat's card is the fourth.
        at.last = onTable == kSeats - 1;
    }
    return at;
}

// Hands each number describing the card to `put`, in the features' order.
template <typename Put>
void describe(const Round& round, const Situation& at, int card, int ruleCard, Put put) {
    const int suit = getsuit(card);
    const CardMask suitMask = suitCards(suit);
    // cardBit(card + 1) - 1 sets every bit up to the card's own; its complement keeps only the
    // suit's higher cards.
    const CardMask above = suitMask & ~(cardBit(card + 1) - 1);
    const float r = static_cast<float>(rankOf(card)) / 12.0f;
    const int unseenInSuit = at.unseenIn[static_cast<std::size_t>(suit)];
    const int higherOut = std::popcount(at.unseen & above);
    const int lowerOut = unseenInSuit - higherOut;
    const int ownInSuit = at.ownIn[static_cast<std::size_t>(suit)];
    const bool following = at.winner != 0 && suit == getsuit(round.trick.ledCard);
    const bool wins = following && card > at.winning;
    // This hand's led-suit cards below the winning card, the ones that would lose the trick.
    const CardMask ducking = following ? at.own & suitMask & (cardBit(at.winning) - 1) : 0;
    const bool spadesLed = getsuit(round.trick.ledCard) == kSpades;

    // The order and number of these calls, 28 in all, must match kCardFeatures and the weights'
    // layout; moving one shifts every weight after it.
    auto flag = [&](bool value) { put(value ? 1.0f : 0.0f); };
    flag(card == ruleCard);
    put(r);
    put(r * r);
    flag(suit == kHearts);
    flag(card == kQueenOfSpades);
    flag((cardBit(card) & kHighSpades) != 0 && at.queenElsewhere);
    flag(suit == kSpades);
    flag(suit == kDiamonds);
    flag(suit == kClubs);
    put(static_cast<float>(ownInSuit) / 13.0f);
    put(static_cast<float>(unseenInSuit) / 13.0f);
    put(static_cast<float>(higherOut) / 13.0f);
    put(static_cast<float>(lowerOut) / 13.0f);
    flag(higherOut == 0);
    flag(lowerOut == 0);
    flag(wins);
    flag(wins && at.last);
    put(wins ? static_cast<float>(at.trickPoints) / 13.0f : 0.0f);
    put(static_cast<float>(cardPoints(card)) / 13.0f);
    flag(ownInSuit == 1);
    flag(wins && at.queenElsewhere && spadesLed && !at.last);
    flag((at.own & cardBit(kQueenOfSpades)) != 0 && suit == kSpades && card != kQueenOfSpades);
    // The highest card that still loses to the winning card; ducking is tested first so
    // highestCard never sees 0.
    flag(ducking != 0 && card == highestCard(ducking));
    // winner != 0 stops a lead (winner 0) from matching a round where nobody has points (taker 0).
    flag(isPointCard(card) && at.winner != 0 && at.winner == at.taker);
    flag(round.trick.rules.jackOfDiamonds && (card == kJackOfDiamonds || (wins && at.jackOnTrick)));
    put(suit == kHearts ? static_cast<float>(unseenInSuit) / 13.0f : 0.0f);
    put(at.handSize * r);
    put(at.taker == at.seat ? r : 0.0f);
}

} // namespace

void describeCard(const Round& round, int seat, int card, int ruleCard, CardFeatures& features) {
    std::size_t index = 0;
    describe(round, situationOf(round, seat), card, ruleCard,
             [&](float value) { features[index++] = value; });
}

namespace {

// The legal cards, lowest first, and the weights' score of each; answers
// how many there are.
int scoreCards(const Round& round, int seat, CardMask legal, const PolicyWeights& weights,
               std::array<int, kSlots>& cards, std::array<double, kSlots>& scores) {
    const int ruleCard = rolloutCard(round, legal);
    // One block of kCardFeatures weights per role in CardRole's order, so Follow (1) reads
    // elements 28 to 55.
    const float* w =
        weights.data() + static_cast<std::size_t>(roleOf(round, legal)) * kCardFeatures;
    const Situation at = situationOf(round, seat);
    int count = 0;
    // Lowest card first: countr_zero finds the lowest bit, left &= left - 1 clears it; count <
    // kSlots keeps the arrays in bounds.
    for (CardMask left = legal; left != 0 && count < kSlots; left &= left - 1) {
        const int card = std::countr_zero(left);
        float score = 0;
        const float* weight = w;
        describe(round, at, card, ruleCard, [&](float value) { score += *weight++ * value; });
        cards[static_cast<std::size_t>(count)] = card;
        scores[static_cast<std::size_t>(count)] = score;
        ++count;
    }
    return count;
}

} // namespace

int policyCard(const Round& round, int seat, CardMask legal, const PolicyWeights& weights) {
    // At most one bit set: the only legal card is played without scoring.
    if ((legal & (legal - 1)) == 0) {
        return std::countr_zero(legal);
    }
    std::array<int, kSlots> cards{};
    std::array<double, kSlots> scores{};
    const int count = scoreCards(round, seat, legal, weights, cards, scores);
    int best = 0;
    for (int i = 1; i < count; ++i) {
        // Strict > keeps the earlier, lower card on a tie.
        if (scores[static_cast<std::size_t>(i)] > scores[static_cast<std::size_t>(best)]) {
            best = i;
        }
    }
    return cards[static_cast<std::size_t>(best)];
}

int sampledPolicyCard(const Round& round, int seat, CardMask legal, const PolicyWeights& weights,
                      double temperature, SearchRandom& random) {
    if ((legal & (legal - 1)) == 0) {
        return std::countr_zero(legal);
    }
    std::array<int, kSlots> cards{};
    std::array<double, kSlots> scores{};
    const int count = scoreCards(round, seat, legal, weights, cards, scores);
    // Subtracting the top score keeps every exponent at or below 0, so exp cannot overflow and the
    // best card weighs 1.
    const double top = *std::max_element(scores.begin(), scores.begin() + count);
    double total = 0;
    for (int i = 0; i < count; ++i) {
        auto& chance = scores[static_cast<std::size_t>(i)];
        // E.g. scores 2.0 and 1.0 at temperature 0.5 give 1 and exp(-2) ≈ 0.135: chances of about
        // 88% and 12%.
        chance = std::exp((chance - top) / temperature);
        total += chance;
    }
    // The draw shifted right by 11 and scaled by 2^-53 lies in [0, 1), then is scaled to the
    // weights' total.
    double pick = static_cast<double>(random.next() >> 11) * 0x1.0p-53 * total;
    // The last card needs no test: it takes whatever pick is left, rounding included.
    for (int i = 0; i < count - 1; ++i) {
        pick -= scores[static_cast<std::size_t>(i)];
        if (pick < 0) {
            return cards[static_cast<std::size_t>(i)];
        }
    }
    return cards[static_cast<std::size_t>(count - 1)];
}

const PolicyWeights& learnedWeights() {
    return kLearnedRolloutWeights;
}

} // namespace hearts
