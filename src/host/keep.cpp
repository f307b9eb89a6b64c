// A game kept on disk: the parts' states gathered into one value, and
// handed back to them when a host takes the game up again.
#include "hostgame.h"

#include "random.h"

KeptGame HostGame::keptGame() const {
    KeptGame game;
    game.randomSeed = processrandom::generator().seed;
    m_course.keep(game);
    game.levels = m_computers.levels();
    game.gameSeed = m_computers.gameSeed();
    m_sessions.keepSeats(game);
    return game;
}

void HostGame::resumeGame(const KeptGame& game, int holdTicks) {
    processrandom::generator().seed = game.randomSeed;
    m_computers.setLevels(game.levels);
    m_computers.newGame(game.gameSeed);
    const unsigned seats = m_sessions.resumeSeats(game);
    // The host's own player is the one a hosting program waits for.
    const unsigned held = m_sessions.headless() ? seats : 1u << 1;
    m_course.resume(game, holdTicks, held);
    m_events.logLine([&] {
        return "game resumed in round " + std::to_string(game.roundNumber) + ", scores " +
               std::to_string(game.scores[1]) + " " + std::to_string(game.scores[2]) + " " +
               std::to_string(game.scores[3]) + " " + std::to_string(game.scores[4]);
    });
    releaseHoldWhenBack();
}

void HostGame::releaseHoldWhenBack() {
    if (!m_course.held()) {
        return;
    }
    const unsigned held = m_course.heldSeats();
    for (int seat = 1; seat <= kSeats; ++seat) {
        if ((held >> seat & 1u) != 0 && !m_sessions.present(seat)) {
            return;
        }
    }
    m_course.releaseHold();
}
