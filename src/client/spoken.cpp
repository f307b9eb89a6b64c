/*
 * Passes card naming on to the hearts library and pairs a point count with the singular or plural
 * noun.
 */
#include "spoken.h"

#include "cardname.h"

#include <array>
#include <cctype>

namespace spoken {

std::string card(int card) {
    return hearts::cardName(card);
}

std::string cardInSentence(int number) {
    return hearts::cardInSentence(number);
}

std::string points(int count) {
    return std::to_string(count) + (count == 1 ? " point" : " points");
}

} // namespace spoken
