/*
 * Turns a card number into words or a short code. Cards 1 to 13 are clubs, 14 to 26 diamonds, 27
 * to 39 spades and 40 to 52 hearts, each suit running from two up to ace.
 */
#include "cardname.h"

#include <array>
#include <cctype>

namespace hearts {

std::string cardName(Card card) {
    if (!isCard(card)) {
        return std::string();
    }
    static constexpr std::array<const char*, 13> kRanks = {
        "2", "3", "4", "5", "6", "7", "8", "9", "10", "Jack", "Queen", "King", "Ace"};
    static constexpr std::array<const char*, 4> kSuits = {"clubs", "diamonds", "spades", "hearts"};
    // For card 51, (51 - 1) % 13 = 11 picks King and (51 - 1) / 13 = 3 picks hearts: "King of
    // hearts".
    return std::string(kRanks[static_cast<std::size_t>((card - 1) % 13)]) + " of " +
           kSuits[static_cast<std::size_t>((card - 1) / 13)];
}

std::string cardInSentence(Card card) {
    std::string name = cardName(card);
    // For a non-card the name is empty and only "the " comes back.
    if (!name.empty()) {
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    }
    return "the " + name;
}

std::string cardCode(Card card) {
    if (!isCard(card)) {
        return std::string();
    }
    static constexpr std::array<const char*, 13> kRanks = {"2", "3",  "4", "5", "6", "7", "8",
                                                           "9", "10", "J", "Q", "K", "A"};
    static constexpr std::array<char, 4> kSuits = {'C', 'D', 'S', 'H'};
    // For card 37, (37 - 1) % 13 = 10 picks Q and (37 - 1) / 13 = 2 picks S: "QS".
    return std::string(kRanks[static_cast<std::size_t>((card - 1) % 13)]) +
           kSuits[static_cast<std::size_t>((card - 1) / 13)];
}

} // namespace hearts
