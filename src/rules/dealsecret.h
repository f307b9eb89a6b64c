#pragma once

#include "round.h"
#include "sha256.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A game's deals fixed before it begins. The host takes a secret of 256
// bits and tells the table its SHA-256 (the commitment); every round's
// shuffle is the game's usual one (a place drawn for each card until a free
// one comes), its draws taken from SHA-256 of the secret, the round's number
// and a counter instead of the game's generator. At the game's end the
// secret is shown, and anyone can deal every round again from it. Nobody
// can search the secret from the commitment or from a hand: it is as wide
// as the digest.
namespace hearts {

struct DealSecret {
    std::array<std::uint8_t, 32> bytes{};
    bool operator==(const DealSecret&) const = default;
};

// A secret from the system's source of randomness.
DealSecret freshDealSecret();
// The secret of a game whose generator was given a fixed seed (a replay):
// the same seed, the same deals. Only as hard to find as the seed.
DealSecret dealSecretFromSeed(std::uint32_t seed);

std::string hexOf(const DealSecret& secret);
// 64 hexadecimal digits, either case; nothing for anything else.
std::optional<DealSecret> dealSecretFromHex(std::string_view text);
// SHA-256 of the secret, in hexadecimal: what the table is told first.
std::string commitmentOf(const DealSecret& secret);

// Deals a round's hands from the secret (the rest of the round untouched).
void dealFromSecret(Round& round, const DealSecret& secret, int roundNumber);
// The cards each seat [1..4] is dealt in a round.
std::array<CardMask, kSeats + 1> dealtCards(const DealSecret& secret, int roundNumber);

} // namespace hearts
