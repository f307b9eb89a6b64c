#pragma once

#include "cards.h"

#include <string>

// A card in words, as players say it: "Queen of spades"; in a sentence
// "the queen of spades". Empty for anything that is not a card.
namespace hearts {

std::string cardName(Card card);
std::string cardInSentence(Card card);
// A card as a rulebook writes it: "QS", "10H", "2C".
std::string cardCode(Card card);

} // namespace hearts
