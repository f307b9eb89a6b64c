/*
 * Applies the player's pace choices to a solo game. The host asks ownPace how long each pause
 * lasts. The board is told whether a round's scores wait for Continue. A continue request sweeps
 * the trick off this view first, and only then tells the host to go on.
 */
#include "solopace.h"

#include "board.h"
#include "tableserver.h"
#include "tablestate.h"

SoloPace::SoloPace(TableState& state, Board& board, QObject* parent)
    : QObject(parent), m_state(state), m_board(board) {
    connect(&board, &Board::continueRequested, this, &SoloPace::continueGame);
}

void SoloPace::setServer(TableServer* server) {
    m_server = server;
    if (m_server == nullptr) {
        return;
    }
    m_server->ownPace = [this](Pause pause) -> std::optional<int> {
        if (!solo()) {
            return std::nullopt;
        }
        switch (pause) {
        case Pause::NextTrick:
            // With trickUntilClick the pause is 0; otherwise it is trickStayMs of the host's bot
            // speed, so 400 ms a card gives 400 * 3 / 2 = 600 ms.
            return m_pace.trickUntilClick ? 0 : trickStayMs(m_server->botSpeed());
        case Pause::NextRound:
            return m_pace.roundSeconds * 1000;
        case Pause::AfterQueen:
        case Pause::Held:
        case Pause::None:
            break;
        }
        return std::nullopt;
    };
}

void SoloPace::setPace(const TableLookMenu::Pace& pace) {
    m_pace = pace;
    update();
}

void SoloPace::update() {
    m_board.setRoundHeld(solo() && m_pace.roundSeconds == 0);
}

void SoloPace::continueGame() {
    // This table's view first: the trick goes to its taker now.
    m_state.game().sweepTrick();
    if (m_server != nullptr && solo()) {
        m_server->continuePause();
    }
}
