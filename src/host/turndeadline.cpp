// A person's time to move: the deadline while people wait for them, the
// computer's move when it runs out, and the seat handed to the computer
// after several in a row.
#include "gamecourse.h"

#include "computerseats.h"
#include "protocol.h"
#include "tablesessions.h"

#include <bit>

using hearts::Phase;

void GameCourse::personMoved(int seat) {
    if (seat >= 1 && seat <= kSeats) {
        m_timeouts[static_cast<std::size_t>(seat)] = 0;
    }
}

void GameCourse::stopTurnDeadline() {
    if (m_turnTimer.enabled) {
        m_turnTimer.enabled = false;
        m_events.timerChanged(HostEvents::Timer::Turn);
    }
}

void GameCourse::armTurnDeadline() {
    stopTurnDeadline();
    // Never in a solo game: a person alone at a table waits for nobody.
    if (m_turnTimeoutMs <= 0 || m_sessions.peopleSeated() < 2) {
        return;
    }
    bool someoneToMove = false;
    if (m_round.phase == Phase::Pass) {
        for (int seat = 1; seat <= kSeats; ++seat) {
            someoneToMove = someoneToMove || (!m_sessions.isComputerSeat(seat) &&
                                              !m_round.passed[static_cast<std::size_t>(seat)]);
        }
    } else if (m_round.phase == Phase::Play) {
        someoneToMove = !m_sessions.isComputerSeat(m_round.turn);
    }
    if (someoneToMove) {
        m_turnTimer = {true, m_turnTimeoutMs, TurnTimerTag::Deadline};
        m_events.timerChanged(HostEvents::Timer::Turn);
    }
}

void GameCourse::movedForBy(int seat) {
    const std::string& name = m_sessions.name(seat);
    m_sessions.statusToAll("The time to move was up: the computer moved for " + name + ".");
    m_events.logLine([&] { return "seat " + std::to_string(seat) + " (" + name + ") timed out"; });
    if (++m_timeouts[static_cast<std::size_t>(seat)] >= kTimeoutsBeforeWatching) {
        m_timeouts[static_cast<std::size_t>(seat)] = 0;
        m_sessions.statusToAll("The computer plays for " + name + " until " + name +
                               " unticks Options > Just Watch.");
        m_sessions.setJustWatching(seat, true);
    }
}

void GameCourse::turnTimerExpired() {
    stopTurnDeadline();
    if (m_round.phase == Phase::Pass) {
        for (int seat = 1; seat <= kSeats; ++seat) {
            if (!m_sessions.isComputerSeat(seat) &&
                !m_round.passed[static_cast<std::size_t>(seat)]) {
                movedForBy(seat);
                m_computers.pass(seat);
            }
        }
    } else if (m_round.phase == Phase::Play && !m_sessions.isComputerSeat(m_round.turn) &&
               !m_pauseTimer.enabled) {
        const int seat = m_round.turn;
        movedForBy(seat);
        m_lostTurns[static_cast<std::size_t>(seat)] = LostTurn{true, false, 0};
        m_computers.play(seat);
    }
}

int GameCourse::turnNumber() const {
    return (m_roundNumber - 1) * protocol::kTurnsPerRound + std::popcount(m_round.playedCards);
}

bool GameCourse::lateCard(int seat, int slot, std::optional<int> turn) {
    if (seat < 1 || seat > kSeats) {
        return false;
    }
    LostTurn& lost = m_lostTurns[static_cast<std::size_t>(seat)];
    const bool pending = lost.pending;
    const int emptied = lost.slot;
    // The request is the seat's own answer from here on: to the turn open
    // now while the computer has not yet moved for it, else to a lost one.
    lost = LostTurn{};
    const bool open = m_round.phase == Phase::Play && seat == m_round.turn && !m_pauseTimer.enabled;
    bool late = false;
    if (turn) {
        late = *turn != turnNumber();
        // Its copy learns the turn open now, and may choose again.
        if (late && open) {
            m_sessions.sendTo(seat, protocol::build(protocol::Command::Error, seat,
                                                    protocol::kLateCard, 0, turnNumber()));
        }
    } else if (pending && open) {
        const std::int64_t sinceTurn =
            m_events.nowMs() - m_turnGivenAtMs[static_cast<std::size_t>(seat)];
        late = slot == emptied || sinceTurn < m_events.roundTripMs(seat);
    }
    if (late) {
        m_events.logLine([&] {
            return "seat " + std::to_string(seat) + ": a card for a turn already played dropped" +
                   (turn ? " (turn " + std::to_string(*turn) + ", now " +
                               std::to_string(turnNumber()) + ")"
                         : std::string());
        });
    }
    return late;
}
