// A solo player's card taken back: the game as it stood before it, kept at
// the card (requests.cpp), handed back to the parts.
#include "hostgame.h"

#include "random.h"

bool HostGame::takeBackOffered() const {
    return !m_sessions.headless() && m_sessions.present(1) && m_sessions.peopleSeated() == 1 &&
           m_sessions.watchersPresent() == 0;
}

std::optional<std::size_t> HostGame::takeBackCard(int seat) {
    // Only this round's cards come back.
    while (!m_takeBackPoints.empty() &&
           m_takeBackPoints.back().game.roundNumber != m_course.roundNumber()) {
        m_takeBackPoints.pop_back();
    }
    if (seat != 1 || !takeBackOffered() || !m_course.gameStarted() || m_course.held() ||
        m_takeBackPoints.empty()) {
        return std::nullopt;
    }
    const TakeBackPoint point = std::move(m_takeBackPoints.back());
    m_takeBackPoints.pop_back();
    processrandom::generator().seed = point.game.randomSeed;
    m_computers.newGame(point.game.gameSeed);
    m_course.takeBack(point.game);
    m_events.logLine([&] { return std::string("a card taken back"); });
    m_events.gameChanged();
    return point.seen;
}
