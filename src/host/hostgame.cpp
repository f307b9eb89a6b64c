// The host's parts put together, a departure carried through them, and
// what the table's announcement says.
#include "hostgame.h"

#include <chrono>

std::int64_t HostEvents::nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t HostEvents::wallSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

HostGame::HostGame(HostEvents& events)
    : m_events(events), m_sessions(events), m_course(events, m_sessions, m_computers),
      m_computers(events, m_sessions, m_course) {}

void HostGame::departure(int number) {
    const bool wasPresent = m_sessions.depart(number, m_course.gameStarted());
    // A connection that never logged in never had the seat: the computer
    // has been playing it all along. The host's own player takes the table
    // with them, unless the host is headless. A player back on a new
    // connection keeps the seat's move for themselves.
    if (wasPresent && m_course.gameStarted() && number >= (m_sessions.headless() ? 1 : 2) &&
        number <= kSeats && !m_sessions.beingReplaced(number)) {
        m_course.computerTakesOver(number);
    }
    m_events.gameChanged();
}

HostGame::TableInfo HostGame::tableInfo() const {
    TableInfo info;
    info.hostName = m_sessions.present(1) ? m_sessions.name(1) : std::string();
    for (int seat = 1; seat <= kSeats; ++seat) {
        if (m_sessions.present(seat) && !m_sessions.players()[seat].justWatching) {
            ++info.people;
        }
    }
    info.watchers = m_sessions.watchersPresent();
    info.inGame = m_course.gameStarted();
    return info;
}
