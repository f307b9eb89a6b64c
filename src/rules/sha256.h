#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// SHA-256 (FIPS 180-4) over bytes in memory: the digest that commits a
// host to a game's deals before it begins.
namespace hearts {

using Digest = std::array<std::uint8_t, 32>;

Digest sha256(const std::uint8_t* bytes, std::size_t size);
Digest sha256(std::string_view bytes);

// Bytes as lower-case hexadecimal, two digits a byte.
std::string hexOf(const std::uint8_t* bytes, std::size_t size);
inline std::string hexOf(const Digest& digest) {
    return hexOf(digest.data(), digest.size());
}

} // namespace hearts
