// Deals from a secret: the shuffle's draws come from SHA-256 in counter
// mode, eight draws a digest.
#include "dealsecret.h"

#include <random>

namespace hearts {

namespace {

// The draws of one round: 32-bit words of SHA-256(secret, "deal", round,
// block), each mapped to 1..52 as the game's generator maps its seed.
class SecretDraws {
public:
    // Lays out the 44 hashed bytes: the secret in bytes 0 to 31, the tag in 32 to 35, the round
    // number big-endian in 36 to 39, and the block counter in 40 to 43, which place() rewrites
    // before each hash.
    SecretDraws(const DealSecret& secret, int roundNumber) {
        std::copy(secret.bytes.begin(), secret.bytes.end(), m_input.begin());
        const std::string_view tag = "deal";
        std::copy(tag.begin(), tag.end(), m_input.begin() + 32);
        putWord(36, static_cast<std::uint32_t>(roundNumber));
    }

    // Hashes the next block only once all eight words of the current digest are used; m_next
    // starts at 8, so the first call hashes block 0.
    int place() {
        if (m_next == 8) {
            putWord(40, m_block++);
            m_digest = sha256(m_input.data(), m_input.size());
            m_next = 0;
        }
        const std::size_t at = 4 * static_cast<std::size_t>(m_next++);
        const std::uint32_t word = static_cast<std::uint32_t>(m_digest[at]) << 24 |
                                   static_cast<std::uint32_t>(m_digest[at + 1]) << 16 |
                                   static_cast<std::uint32_t>(m_digest[at + 2]) << 8 |
                                   static_cast<std::uint32_t>(m_digest[at + 3]);
        // Scales the word into 0..51 by taking the top 32 bits of word times 52, then adds 1: word
        // 0x80000000 gives 26, so place 27.
        return static_cast<int>((static_cast<std::uint64_t>(word) * 52u) >> 32) + 1;
    }

private:
    void putWord(std::size_t at, std::uint32_t value) {
        for (std::size_t k = 0; k < 4; ++k) {
            m_input[at + k] = static_cast<std::uint8_t>(value >> (24 - 8 * k));
        }
    }

    std::array<std::uint8_t, 44> m_input{};
    std::uint32_t m_block = 0;
    Digest m_digest{};
    // Eight means no unused word is left, which forces a fresh digest on the next draw.
    int m_next = 8;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Any other character, so the caller can reject the whole text.
    return -1;
}

} // namespace

DealSecret freshDealSecret() {
    std::random_device device;
    DealSecret secret;
    for (std::size_t i = 0; i < secret.bytes.size(); i += 4) {
        const std::uint32_t word = device();
        for (std::size_t k = 0; k < 4; ++k) {
            // Each 32-bit draw fills four bytes, lowest byte first.
            secret.bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
        }
    }
    return secret;
}

DealSecret dealSecretFromSeed(std::uint32_t seed) {
    const std::string text = "hearts deals of seed " + std::to_string(seed);
    // The same seed always yields the same text and so the same secret.
    return DealSecret{sha256(text)};
}

std::string hexOf(const DealSecret& secret) {
    return hexOf(secret.bytes.data(), secret.bytes.size());
}

std::optional<DealSecret> dealSecretFromHex(std::string_view text) {
    DealSecret secret;
    // Exactly two digits a byte, so 64 characters; any other length is refused before a digit is
    // read.
    if (text.size() != secret.bytes.size() * 2) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < secret.bytes.size(); ++i) {
        const int high = hexDigit(text[2 * i]);
        const int low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // The first digit of each pair is the high half of the byte.
        secret.bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return secret;
}

std::string commitmentOf(const DealSecret& secret) {
    return hexOf(sha256(secret.bytes.data(), secret.bytes.size()));
}

void dealFromSecret(Round& round, const DealSecret& secret, int roundNumber) {
    SecretDraws draws(secret, roundNumber);
    std::array<std::uint8_t, 53> placeOf{};
    CardMask taken = 0;
    for (int card = 1; card <= 52; ++card) {
        int place = draws.place();
        // Draws again while the place is taken, so the 52 cards get 52 distinct places among
        // 1..52.
        while ((taken >> place & 1) != 0) {
            place = draws.place();
        }
        taken |= CardMask{1} << place;
        placeOf[static_cast<std::size_t>(card)] = static_cast<std::uint8_t>(place);
    }
    dealPlaces(round, placeOf);
}

std::array<CardMask, kSeats + 1> dealtCards(const DealSecret& secret, int roundNumber) {
    Round round;
    dealFromSecret(round, secret, roundNumber);
    std::array<CardMask, kSeats + 1> cards{};
    // Slot 0 of the result stays empty; seats are read from a round dealt afresh.
    for (int seat = 1; seat <= kSeats; ++seat) {
        cards[static_cast<std::size_t>(seat)] = round.hands[static_cast<std::size_t>(seat)].held();
    }
    return cards;
}

} // namespace hearts
