// A seat claims the rest of the round: the claim judged exactly on the
// hands the host holds, refused with the card that beats it, or the round
// ended at once with every card left to the claimer.
#include "gamecourse.h"

#include "cardname.h"
#include "claim.h"
#include "computerseats.h"
#include "protocol.h"
#include "tablesessions.h"

using hearts::Phase;

std::string GameCourse::shownName(int seat) const {
    const std::string& person = m_sessions.name(seat);
    return person.empty() ? protocol::kSeatNamesShown[static_cast<std::size_t>(seat)] : person;
}

std::string GameCourse::cardsInWords(int seat) const {
    // The cards as every table shows them: their owner's, then in the
    // order of the deck.
    hearts::CardMask cards = m_round.hands[static_cast<std::size_t>(seat)].held();
    if (const int onTable = m_round.trickCards[static_cast<std::size_t>(seat)]; onTable != 0) {
        cards |= hearts::cardBit(onTable);
    }
    std::string words;
    const int count = std::popcount(cards);
    int said = 0;
    for (; cards != 0; cards &= cards - 1) {
        const int card = std::countr_zero(cards);
        if (said > 0) {
            words += said == count - 1 ? " and " : ", ";
        }
        words += hearts::cardInSentence(card);
        ++said;
    }
    return words;
}

std::string GameCourse::claim(int seat) {
    if (!m_gameStarted || held() || m_round.phase != Phase::Play || seat < 1 || seat > kSeats ||
        m_round.hands[static_cast<std::size_t>(seat)].count() == 0) {
        return "There is nothing to claim now.";
    }
    hearts::Round judged = m_round;
    if (m_pauseTimer.enabled) {
        if (m_pauseTimer.tag != Pause::NextTrick) {
            return "Not yet: wait for the turn.";
        }
        // The trick just taken lies there: its taker leads the next.
        judged.turn = m_nextLeader;
        judged.trick.ledCard = 0;
    }
    const hearts::ClaimVerdict verdict = hearts::judgeClaim(judged, seat);
    if (verdict.kind == hearts::ClaimVerdict::Kind::Refused) {
        return "Not yet: " + shownName(verdict.beatingSeat) + " can still win a trick with " +
               hearts::cardInSentence(verdict.beatingCard) + ".";
    }
    const bool takesAll = verdict.kind == hearts::ClaimVerdict::Kind::TakesAll;
    m_sessions.statusToAll(
        takesAll
            ? shownName(seat) + " claimed the rest of the round with " + cardsInWords(seat) + "."
            : shownName(seat) + " ended the round: no points were left to take.");
    ++m_claims;
    endRest(takesAll ? seat : 0);
    return std::string();
}

void GameCourse::endRest(int taker) {
    if (hearts::RoundRecord* record = currentRecord()) {
        record->restTakenBy = taker;
    }
    m_computers.stop();
    stopTurnDeadline();
    stopPause();
    if (taker != 0) {
        // Every card left, four at a time, taken by the claimer.
        std::array<int, kSeats + 1> cards{};
        int count = 0;
        auto take = [&] {
            for (const int card : cards) {
                if (card == hearts::kQueenOfSpades) {
                    m_queenTaker = taker;
                }
            }
            hearts::tallyTrick(cards, taker, m_round.points, m_round.trick.pointsTaker,
                               m_round.trick.jackTaker);
            ++m_round.tricks[static_cast<std::size_t>(taker)];
            cards = {};
            count = 0;
        };
        for (int other = 1; other <= kSeats; ++other) {
            const auto index = static_cast<std::size_t>(other);
            hearts::CardMask left = m_round.hands[index].held();
            if (m_round.trickCards[index] != 0) {
                left |= hearts::cardBit(m_round.trickCards[index]);
            }
            for (; left != 0; left &= left - 1) {
                cards[static_cast<std::size_t>(++count)] = std::countr_zero(left);
                if (count == kSeats) {
                    take();
                }
            }
        }
        if (count != 0) {
            take();
        }
    }
    for (int other = 1; other <= kSeats; ++other) {
        m_round.hands[static_cast<std::size_t>(other)].clear();
    }
    m_round.trickCards = {};
    endRound();
}
