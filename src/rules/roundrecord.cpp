// A round played again from its record, through the same rules in the same
// order as the host played it.
#include "roundrecord.h"

#include "inference.h"

namespace hearts {

std::array<Card, 3> passedCards(const RoundRecord& record, Seat seat) {
    std::array<Card, 3> cards{};
    const auto& slots = record.passSlots[static_cast<std::size_t>(seat)];
    for (std::size_t k = 0; k < 3; ++k) {
        const int slot = slots[k];
        // Reads the hand as dealt, before any exchange; a 0 or out-of-range slot gives kNoCard.
        cards[k] =
            slot >= 1 && slot <= kSlots
                ? record.dealt[static_cast<std::size_t>(seat)][static_cast<std::size_t>(slot)]
                : kNoCard;
    }
    return cards;
}

Round roundAtDeal(const RoundRecord& record) {
    Round round;
    // Set before startRound, which keeps only the rules already in the round.
    round.trick.rules = record.rules;
    startRound(round, record.roundNumber, record.safeFirstTrick);
    // Taken from the record rather than from startRound's own direction.
    round.passDirection = record.passDirection;
    for (int seat = 1; seat <= kSeats; ++seat) {
        for (int slot = 1; slot <= kSlots; ++slot) {
            const Card card =
                record.dealt[static_cast<std::size_t>(seat)][static_cast<std::size_t>(slot)];
            if (isCard(card)) {
                round.hands[static_cast<std::size_t>(seat)].putNew(slot, card, getsuit(card));
            }
        }
    }
    round.phase = record.passDirection != 0 ? Phase::Pass : Phase::Play;
    return round;
}

Round roundBefore(const RoundRecord& record, std::size_t index) {
    Round round = roundAtDeal(record);
    if (record.passDirection != 0) {
        for (int seat = 1; seat <= kSeats; ++seat) {
            // A seat with no valid pass is refused and stays unpassed, so the exchange below
            // happens only when all four passed.
            choosePass(round, seat, record.passSlots[static_cast<std::size_t>(seat)]);
        }
        if (allPassed(round)) {
            exchangePasses(round);
        }
    }
    beginPlay(round);
    for (std::size_t i = 0; i < record.plays.size(); ++i) {
        const RoundRecord::Play& play = record.plays[i];
        // Set before the index test, so the round returned shows whose card was being chosen.
        round.turn = play.seat;
        if (i == index) {
            return round;
        }
        const int slot = round.hands[static_cast<std::size_t>(play.seat)].slotOf(play.card);
        if (slot == 0) {
            return round; // a record that does not follow from its deal stops here
        }
        // Cleared on every play, so it stays set only before the first card.
        round.trick.leadTwoOfClubs = false;
        playTableCard(round, play.seat, slot);
        if (trickComplete(round)) {
            const int taker = endTrick(round).taker;
            // The taker leads next; this turn shows only when index is past the last play, since
            // the next play's seat overwrites it.
            round.turn = taker;
        }
    }
    return round;
}

std::vector<ReviewTrick> tricksOf(const RoundRecord& record) {
    std::vector<ReviewTrick> tricks;
    std::array<int, kSeats + 1> points{};
    int pointsTaker = 0;
    int jackTaker = 0;
    // Takes the plays four at a time in order, each group one trick; points carry from trick to
    // trick so pointsAfter is the running tally.
    for (std::size_t first = 0; first + kSeats <= record.plays.size(); first += kSeats) {
        ReviewTrick trick;
        trick.firstPlay = first;
        trick.leader = record.plays[first].seat;
        for (std::size_t k = 0; k < kSeats; ++k) {
            const RoundRecord::Play& play = record.plays[first + k];
            trick.cards[static_cast<std::size_t>(play.seat)] = play.card;
        }
        trick.taker = trickTaker(trick.cards, trick.leader);
        trick.points = tallyTrick(trick.cards, trick.taker, points, pointsTaker, jackTaker);
        trick.pointsAfter = points;
        tricks.push_back(trick);
    }
    // A trick begun but not finished (the round still going).
    if (record.plays.size() % kSeats != 0) {
        ReviewTrick trick;
        // The partial trick has no taker and no points; its pointsAfter repeats the last full
        // trick's tally.
        trick.firstPlay = record.plays.size() / kSeats * kSeats;
        trick.leader = record.plays[trick.firstPlay].seat;
        for (std::size_t i = trick.firstPlay; i < record.plays.size(); ++i) {
            trick.cards[static_cast<std::size_t>(record.plays[i].seat)] = record.plays[i].card;
        }
        trick.pointsAfter = points;
        tricks.push_back(trick);
    }
    return tricks;
}

} // namespace hearts
