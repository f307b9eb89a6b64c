// A round's review: the record played again to each of the player's
// choices, the seat's view taken there, and the choice weighed.
#include "roundreview.h"

#include "cardname.h"

#include <cmath>
#include <cstdio>

namespace hearts {

namespace {

// Rounds to one decimal place. Any value whose size is under 0.05 is printed as 0.0, so a small
// negative such as -0.03 reads "0.0" and not "-0.0".
std::string pointsText(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::abs(points) < 0.05 ? 0.0 : points);
    return text;
}

// Reads all three slots and joins them as "A, B and C"; line() calls it only for the pass.
std::string cardsInWords(const std::array<Card, 3>& cards) {
    return cardInSentence(cards[0]) + ", " + cardInSentence(cards[1]) + " and " +
           cardInSentence(cards[2]);
}

// The seed of a decision as the game had it, so a Strong seat's card asked
// about again comes from the same search.
std::uint64_t seedAt(const RoundRecord& record, const Round& round, Seat seat) {
    // decisionSeed mixes in the cards already played in `round`, so each moment of a round gets
    // its own seed.
    return decisionSeed(record.gameSeed, record.roundNumber, round, seat);
}

} // namespace

// cost() is chosenPoints minus strongPoints. For example, chosen 5.3 and strong 1.2 give "about
// 4.1 points"; a negative cost means the player's choice did better.
std::string ChoiceReview::line() const {
    const std::string cost = pointsText(this->cost());
    // play stays at its default of -1 only for the pass entry that reviewRound builds; reviewPlay
    // always sets it to the record index.
    if (play < 0) {
        return "The pass: passing " + cardsInWords(chosen) + " cost about " + cost +
               " points; the Strong player would have passed " + cardsInWords(strong) + ".";
    }
    // Not playing the queen of spades when it could go is the costly
    // choice players most often make; said as such.
    const std::string what = strong[0] == kQueenOfSpades && chosen[0] != kQueenOfSpades
                                 ? "keeping the queen of spades"
                                 : "playing " + cardInSentence(chosen[0]);
    // For a card, only slot 0 of chosen and strong is filled and spoken.
    return "Trick " + std::to_string(trick) + ": " + what + " cost about " + cost +
           " points; the Strong player would have played " + cardInSentence(strong[0]) + ".";
}

// A choice under kCostlyPoints adds nothing, including one that beat the Strong choice. For
// example, costs of 0.4, 2.5 and -1.0 sum to 2.5.
double RoundReview::pointsLost() const {
    double lost = 0;
    for (const ChoiceReview& choice : choices) {
        lost += choice.costly() ? choice.cost() : 0;
    }
    return lost;
}

int decisionsOf(const RoundRecord& record, Seat seat) {
    // Uses the same test as reviewRound's pass branch, so `total` equals the number of choices
    // that a review run to its end pushes.
    int count = record.passDirection != 0 && passedCards(record, seat)[0] != kNoCard ? 1 : 0;
    for (const RoundRecord::Play& play : record.plays) {
        count += play.seat == seat ? 1 : 0;
    }
    return count;
}

ChoiceReview reviewPlay(const RoundRecord& record, std::size_t index, int deals,
                        const SearchBudget& budget) {
    const RoundRecord::Play& play = record.plays[index];
    // The round replayed to just before plays[index], so the view holds only what that seat knew
    // then.
    const Round round = roundBefore(record, index);
    const PlayVerdict verdict = judgePlay(seatView(round, play.seat), play.card,
                                          seedAt(record, round, play.seat), deals, budget);
    ChoiceReview choice;
    choice.play = static_cast<int>(index);
    // With four seats, plays 0 to 3 fall in trick 1, and index 9 gives 9 / 4 + 1 = 3.
    choice.trick = static_cast<int>(index) / kSeats + 1;
    choice.chosen[0] = verdict.chosen;
    choice.strong[0] = verdict.strong;
    choice.chosenPoints = verdict.chosenPoints;
    choice.strongPoints = verdict.strongPoints;
    return choice;
}

RoundReview reviewRound(const RoundRecord& record, Seat seat, const std::atomic<bool>* cancel,
                        const std::function<void(int, int)>& progress, int deals,
                        const SearchBudget& budget) {
    RoundReview review;
    const int total = decisionsOf(record, seat);
    int done = 0;
    // Cancellation is checked only before each decision starts, so a judgement that has begun
    // always runs to its end.
    auto stopped = [&] { return cancel != nullptr && cancel->load(); };
    auto step = [&] {
        ++done;
        if (progress) {
            progress(done, total);
        }
    };
    if (record.passDirection != 0 && passedCards(record, seat)[0] != kNoCard) {
        if (stopped()) {
            // An early return leaves finished false and keeps the choices weighed so far.
            return review;
        }
        // The pass is judged from the hand as dealt, before any cards changed hands.
        const Round dealt = roundAtDeal(record);
        const PassVerdict verdict =
            judgePass(dealt.hands[static_cast<std::size_t>(seat)], seat, record.passDirection,
                      passedCards(record, seat), record.rules, record.safeFirstTrick,
                      seedAt(record, dealt, seat), deals);
        ChoiceReview choice;
        choice.chosen = verdict.chosen;
        choice.strong = verdict.strong;
        choice.chosenPoints = verdict.chosenPoints;
        choice.strongPoints = verdict.strongPoints;
        review.choices.push_back(choice);
        step();
    }
    for (std::size_t index = 0; index < record.plays.size(); ++index) {
        if (record.plays[index].seat != seat) {
            continue;
        }
        if (stopped()) {
            return review;
        }
        review.choices.push_back(reviewPlay(record, index, deals, budget));
        step();
    }
    // Reached only when every decision of the seat was weighed.
    review.finished = true;
    return review;
}

std::optional<std::string> whyThatCard(const RoundRecord& record, std::size_t index) {
    // An index past the plays answers nothing, and plays is never read.
    if (index >= record.plays.size()) {
        return std::nullopt;
    }
    const RoundRecord::Play& play = record.plays[index];
    const std::optional<Level> level = record.computer[static_cast<std::size_t>(play.seat)];
    // A seat with no level is a person's seat, and no reason is given for it.
    if (!level) {
        return std::nullopt;
    }
    const Round round = roundBefore(record, index);
    if (*level == Level::Classic) {
        return classicReason(classicRuleFor(round, play.seat, play.card));
    }
    const SeatView view = seatView(round, play.seat);
    // With one legal card there is nothing to search.
    if (std::popcount(legalCards(view.hand.held(), roundFrom(view).trick)) == 1) {
        return std::string("It had no other card it could play.");
    }
    const std::vector<CardValue> cards = searchedCards(view, seedAt(record, round, play.seat));
    std::string line = "From its own hand and the cards shown (not the other hands), its search "
                       "expected";
    // Names at most the first three entries of searchedCards' list.
    const std::size_t shown = std::min<std::size_t>(cards.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) {
        // The first entry gets a space, the last of two or more gets " and ", and the others get
        // ", ". Three cards read "expected about X, about Y and about Z".
        line += i == 0 ? " " : i + 1 == shown ? " and " : ", ";
        line += "about " + pointsText(cards[i].points) + " points with " +
                cardInSentence(cards[i].card);
    }
    return line + ".";
}

} // namespace hearts
