#include "claim.h"

#include <unordered_map>

namespace hearts {

namespace {

// Every card still in play: held, or on the table.
CardMask cardsLeft(const Round& round) {
    CardMask left = 0;
    for (int seat = 1; seat <= kSeats; ++seat) {
        left |= round.hands[static_cast<std::size_t>(seat)].held();
        if (const int card = round.trickCards[static_cast<std::size_t>(seat)]; card != 0) {
            left |= cardBit(card);
        }
    }
    return left;
}

// The search: the claimer picks, the others answer with every card that
// plays differently. Two cards of one hand play alike when they are of
// one suit and no card between them is elsewhere: only the lower is tried.
// (The queen of spades stands alone: rules name it.)
class ClaimSearch {
public:
    explicit ClaimSearch(int claimer) : m_claimer(claimer) {}

    // Whether the claimer takes every trick from here.
    bool takesAll(const Round& round) {
        if (round.turn == 0 || round.hands[static_cast<std::size_t>(round.turn)].count() == 0) {
            return true;
        }
        const Key key = keyOf(round);
        if (const auto found = m_seen.find(key); found != m_seen.end()) {
            return found->second;
        }
        const bool claimerMoves = round.turn == m_claimer;
        const Hand& hand = round.hands[static_cast<std::size_t>(round.turn)];
        const SlotMask legal = legalSlots(round, round.turn);
        const CardMask elsewhere = cardsLeft(round) & ~hand.held();
        bool result = !claimerMoves;
        CardMask tried = 0;
        for (int slot = 1; slot <= 13; ++slot) {
            if ((legal & (1u << static_cast<unsigned>(slot))) == 0) {
                continue;
            }
            const int card = hand.at(slot);
            if (alikeTried(card, tried, elsewhere)) {
                continue;
            }
            tried |= cardBit(card);
            Round next = round;
            playCard(next, round.turn, slot);
            bool line = true;
            if (trickComplete(next)) {
                const std::array<int, kSeats + 1> trick = next.trickCards;
                const TrickEnd end = endTrick(next);
                next.turn = end.taker;
                if (end.taker != m_claimer) {
                    line = false;
                    if (m_beatingSeat == 0) {
                        m_beatingSeat = end.taker;
                        m_beatingCard = trick[static_cast<std::size_t>(end.taker)];
                    }
                }
            } else {
                next.turn = next.turn % kSeats + 1;
            }
            line = line && takesAll(next);
            if (claimerMoves && line) {
                result = true;
                break;
            }
            if (!claimerMoves && !line) {
                result = false;
                break;
            }
        }
        m_seen.emplace(key, result);
        return result;
    }

    int beatingSeat() const { return m_beatingSeat; }
    int beatingCard() const { return m_beatingCard; }

private:
    struct Key {
        std::array<CardMask, kSeats + 1> hands{};
        std::array<int, kSeats + 1> trick{};
        int turn = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            std::size_t hash = static_cast<std::size_t>(key.turn);
            for (const CardMask mask : key.hands) {
                hash = hash * 1000003u ^ static_cast<std::size_t>(mask ^ (mask >> 29));
            }
            for (const int card : key.trick) {
                hash = hash * 31u + static_cast<std::size_t>(card);
            }
            return hash;
        }
    };

    static Key keyOf(const Round& round) {
        Key key;
        for (int seat = 1; seat <= kSeats; ++seat) {
            key.hands[static_cast<std::size_t>(seat)] =
                round.hands[static_cast<std::size_t>(seat)].held();
        }
        key.trick = round.trickCards;
        key.turn = round.turn;
        return key;
    }

    // Whether a card plays as one already tried from the same hand.
    static bool alikeTried(int card, CardMask tried, CardMask elsewhere) {
        if (card == kQueenOfSpades) {
            return false;
        }
        // Down the suit from the card: a tried card reached before any
        // card held elsewhere (or the queen) plays alike.
        const int low = (getsuit(card) - 1) * 13 + 1;
        for (int below = card - 1; below >= low; --below) {
            if ((elsewhere & cardBit(below)) != 0 || below == kQueenOfSpades) {
                return false;
            }
            if ((tried & cardBit(below)) != 0) {
                return true;
            }
        }
        return false;
    }

    int m_claimer;
    int m_beatingSeat = 0;
    int m_beatingCard = 0;
    std::unordered_map<Key, bool, KeyHash> m_seen;
};

} // namespace

bool noPointsLeft(const Round& round) {
    CardMask points = kPointCards;
    if (round.trick.rules.jackOfDiamonds) {
        points |= cardBit(kJackOfDiamonds);
    }
    return (cardsLeft(round) & points) == 0;
}

ClaimVerdict judgeClaim(const Round& round, int claimer) {
    ClaimVerdict verdict;
    if (round.phase != Phase::Play) {
        return verdict;
    }
    if (noPointsLeft(round)) {
        verdict.kind = ClaimVerdict::Kind::NoPointsLeft;
        return verdict;
    }
    ClaimSearch search(claimer);
    if (search.takesAll(round)) {
        verdict.kind = ClaimVerdict::Kind::TakesAll;
        return verdict;
    }
    verdict.beatingSeat = search.beatingSeat();
    verdict.beatingCard = search.beatingCard();
    return verdict;
}

} // namespace hearts
