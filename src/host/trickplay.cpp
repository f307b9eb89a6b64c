// A card played: the checks of the rules in their order, the card accepted
// or refused, and the end of a trick.
#include "gamecourse.h"

#include "inference.h"
#include "protocol.h"
#include "tablesessions.h"

using hearts::Phase;
using hearts::Refusal;

void GameCourse::refuse(int seat, Refusal refusal, int card) {
    const int code = static_cast<int>(refusal);
    if (m_sessions.understands(seat, TableSessions::kTurns)) {
        m_sessions.sendTo(seat,
                          protocol::build(protocol::Command::Error, seat, code,
                                          refusal == Refusal::FollowSuit ? card : 0, turnNumber()));
    } else if (refusal == Refusal::FollowSuit) {
        m_sessions.sendTo(seat, protocol::build(protocol::Command::Error, seat, code, card));
    } else {
        m_sessions.sendTo(seat, protocol::build(protocol::Command::Error, seat, code));
    }
}

void GameCourse::afterAcceptedCard(int card) {
    if (card == hearts::kQueenOfSpades) {
        // The next turn comes one tick later, so the queen can be seen.
        stopPause();
        startPause(Pause::AfterQueen, 0);
    } else {
        advanceTurn();
    }
}

void GameCourse::play(int seat, int slot) {
    if (m_round.phase != Phase::Play || seat != m_round.turn) {
        return;
    }
    // While a pause runs (after a trick, a round or the queen) the turn is
    // not open to anyone.
    if (m_pauseTimer.enabled) {
        return;
    }
    const hearts::Hand& hand = m_round.hands[static_cast<std::size_t>(seat)];
    const int card = slot >= 1 && slot <= kHandSlots ? hand.at(slot) : 0;
    // Every check first; only an accepted card changes anything. (The round's
    // first card must be the two of clubs, which no later check refuses, so
    // the round's opening is over exactly when a card is accepted; a lead
    // names its leader as it is played.)
    if (const Refusal refusal = hearts::refusalFor(m_round, seat, slot); refusal != Refusal::None) {
        refuse(seat, refusal, card);
        return;
    }
    m_round.trick.leadTwoOfClubs = false;
    const bool leading = m_round.trick.ledCard == 0;
    const int cardsLeft = hand.count() - 1;
    stopTurnDeadline();
    m_sessions.sendAll(
        [&] { return protocol::build(protocol::Command::Heplayed, seat, card, cardsLeft); });
    m_sessions.sendTo(seat, protocol::build(protocol::Command::Heusecard, seat, slot));
    hearts::playTableCard(m_round, seat, slot);
    if (LostTurn& lost = m_lostTurns[static_cast<std::size_t>(seat)]; lost.timedOut) {
        // The computer's card at the time limit: the seat's own may follow.
        lost = LostTurn{false, true, slot};
    }
    if (hearts::RoundRecord* record = currentRecord()) {
        record->plays.push_back({seat, card});
    }
    m_trickSeen.seats[static_cast<std::size_t>(m_trickSeen.count)] = seat;
    m_trickSeen.cards[static_cast<std::size_t>(m_trickSeen.count)] = card;
    ++m_trickSeen.count;
    if (leading || !hearts::trickComplete(m_round)) {
        afterAcceptedCard(card);
        return;
    }
    endTrick();
}

void GameCourse::endTrick() {
    const hearts::TrickEnd end = hearts::endTrick(m_round);
    m_trickSeen.taker = end.taker;
    for (int k = 0; k < m_trickSeen.count; ++k) {
        if (m_trickSeen.cards[static_cast<std::size_t>(k)] == hearts::kQueenOfSpades) {
            m_queenTaker = end.taker;
        }
    }
    const int tricks = m_round.tricks[static_cast<std::size_t>(end.taker)];
    m_sessions.sendAll(
        [&] { return protocol::build(protocol::Command::Tooktrick, end.taker, tricks); });
    // Nobody's turn while the trick lies there; its taker leads next.
    m_nextLeader = end.taker;
    m_round.turn = 0;
    stopPause();
    startPause(Pause::NextTrick, 3);
}
