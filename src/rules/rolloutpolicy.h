#pragma once

#include "rollout.h"
#include "sampling.h"

#include <array>

// A rollout policy learned from the Strong search's own choices: each legal
// card is described by a few numbers about the trick and the hand, as the
// seat to play sees them, and the card whose weighted sum is highest is
// played. The weights come from bench/rollout_trainer, which plays the search
// against itself and fits them to the cards the search tried most.
namespace hearts {

// What a card is asked to do: lead a trick, follow the led suit, or go on a
// trick of a suit the seat no longer holds. Each has its own weights.
enum class CardRole : int { Lead = 0, Follow = 1, Discard = 2 };
constexpr int kRoles = 3;
constexpr int kCardFeatures = 28;
constexpr int kPolicyWeights = kRoles * kCardFeatures;
using PolicyWeights = std::array<float, kPolicyWeights>;
using CardFeatures = std::array<float, kCardFeatures>;

// The role of the seat's next card, one of `legal`, and the description of
// playing `card` (the rules' rollout card is `ruleCard`, one of the numbers).
CardRole roleOf(const Round& round, CardMask legal);
void describeCard(const Round& round, int seat, int card, int ruleCard, CardFeatures& features);

// The legal card the weights rate highest (the lowest card on a tie).
int policyCard(const Round& round, int seat, CardMask legal, const PolicyWeights& weights);

// A legal card drawn with the chance the weights give it: the softmax of
// the scores over `temperature` (towards 0: the best card always).
int sampledPolicyCard(const Round& round, int seat, CardMask legal, const PolicyWeights& weights,
                      double temperature, SearchRandom& random);

// The weights the Strong player's rollouts play by.
const PolicyWeights& learnedWeights();

// policyCard with the learned weights.
inline int learnedCard(const Round& round, int seat, CardMask legal) {
    return policyCard(round, seat, legal, learnedWeights());
}

} // namespace hearts
