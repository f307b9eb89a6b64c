#pragma once

#include "cards.h"
#include "houserules.h"

// Where a round's play stands for its next card, as every seat sees it:
// the trick's leader and its led card, who has taken points and the jack of
// diamonds, the round's flags and its house rules. The round holds one, a
// seat's view of the round holds the same one, and the rules judge a card
// by it: a flag added here reaches the host, the hint and the searches
// alike.
namespace hearts {

// `pointsTaker` once a second trick with points has been taken.
constexpr int kSeveralTakers = 100;

struct TrickState {
    int leader = 0;
    // The trick's first card, 0 while the trick has none.
    Card ledCard = kNoCard;
    int pointsTaker = 0; // who has taken points: a seat, kSeveralTakers, or 0
    int jackTaker = 0;   // who took the jack of diamonds, 0 while nobody has
    // The round's first card is still to come and must be the two of clubs.
    bool leadTwoOfClubs = false;
    bool heartsBroken = false;
    bool firstTrick = false;
    bool safeFirstTrick = false;
    HouseRules rules{};

    constexpr bool leading() const { return ledCard == kNoCard; }
    constexpr bool safeTrick() const { return firstTrick && safeFirstTrick; }
    constexpr bool operator==(const TrickState&) const = default;
};

} // namespace hearts
