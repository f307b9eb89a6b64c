// The course of a game kept on disk and taken up again: what is kept, and
// how a resumed game waits for its people before anything moves.
#include "gamecourse.h"

#include "computerseats.h"
#include "keptgame.h"
#include "tablesessions.h"

using hearts::Phase;

void GameCourse::keep(KeptGame& game) const {
    game.startedAt = m_startedAt;
    game.playTo = m_playTo;
    game.safeFirstTrick = m_safeFirstTrick;
    game.roundNumber = m_roundNumber;
    game.scores = m_scores;
    game.round = m_round;
    game.trickSeats = m_trickSeen.seats;
    game.trickCards = m_trickSeen.cards;
    game.trickCount = m_trickSeen.count;
    game.trickTaker = m_trickSeen.taker;
    game.nextLeader = m_nextLeader;
    game.queenTaker = m_queenTaker;
    // A hold is not kept: whoever resumes holds afresh.
    const bool pausing = m_pauseTimer.enabled && m_pauseTimer.tag != Pause::Held;
    game.pause = pausing ? m_pauseTimer.tag : Pause::None;
    game.pauseTicks = pausing ? std::max(m_pauseTicks, 0) : 0;
    game.timeouts = m_timeouts;
    game.rounds = m_roundResults;
    game.undos = m_undos;
    game.claims = m_claims;
    game.dealSecret = m_dealSecret;
    game.practice = m_practice;
}

void GameCourse::restoreState(const KeptGame& game) {
    m_gameStarted = true;
    m_startedAt = game.startedAt;
    m_playTo = game.playTo;
    m_safeFirstTrick = game.safeFirstTrick;
    m_roundNumber = game.roundNumber;
    m_scores = game.scores;
    m_round = game.round;
    m_trickSeen.seats = game.trickSeats;
    m_trickSeen.cards = game.trickCards;
    m_trickSeen.count = game.trickCount;
    m_trickSeen.taker = game.trickTaker;
    m_nextLeader = game.nextLeader;
    m_queenTaker = game.queenTaker;
    m_timeouts = game.timeouts;
    m_roundResults = game.rounds;
    m_undos = game.undos;
    m_claims = game.claims;
    m_dealSecret = game.dealSecret;
    m_practice = game.practice;
}

void GameCourse::resume(const KeptGame& game, int holdTicks, unsigned holdSeats) {
    m_computers.stop();
    stopTurnDeadline();
    restoreState(game);
    // The rounds as played are not kept: the review starts again here.
    m_records.clear();
    // The pause that ran goes on once the hold ends; without one the hold
    // is the pause.
    m_pauseTicks = game.pause == Pause::None ? 0 : game.pauseTicks;
    m_holdTicks = std::max(holdTicks, 1);
    m_holdSeats = holdSeats;
    m_pauseTimer = {true, m_pauseTimer.intervalMs,
                    game.pause == Pause::None ? Pause::Held : game.pause};
    m_events.timerChanged(HostEvents::Timer::Pause);
}

void GameCourse::takeBack(const KeptGame& game) {
    const int undos = m_undos + 1;
    m_computers.stop();
    stopTurnDeadline();
    stopPause();
    m_holdTicks = 0;
    m_holdSeats = 0;
    restoreState(game);
    m_undos = undos;
    // The round's record goes back to the same card.
    while (!m_records.empty() && m_records.back().roundNumber > m_roundNumber) {
        m_records.pop_back();
    }
    if (hearts::RoundRecord* record = currentRecord()) {
        int held = 0;
        for (int seat = 1; seat <= kSeats; ++seat) {
            held += m_round.hands[static_cast<std::size_t>(seat)].count();
        }
        record->plays.resize(std::min(record->plays.size(), static_cast<std::size_t>(52 - held)));
    }
    // The moment kept was the player's turn: they play again.
    armTurnDeadline();
}

void GameCourse::releaseHold() {
    if (!held()) {
        return;
    }
    m_holdTicks = 0;
    m_holdSeats = 0;
    if (m_pauseTimer.tag != Pause::Held) {
        // The kept pause runs its own course from here.
        m_events.timerChanged(HostEvents::Timer::Pause);
        return;
    }
    stopPause();
    if (m_round.phase == Phase::Pass) {
        for (int seat = 1; seat <= kSeats && m_round.phase == Phase::Pass; ++seat) {
            if (m_sessions.isComputerSeat(seat)) {
                m_computers.pass(seat);
            }
        }
        if (m_round.phase == Phase::Pass) {
            armTurnDeadline();
        }
    } else if (m_round.phase == Phase::Play) {
        // The turn is told again: whoever is to play plays, the computer
        // for a seat nobody came back to.
        giveTurn(m_round.turn);
    }
}
