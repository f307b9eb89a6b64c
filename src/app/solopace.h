#pragma once

#include "tablelookmenu.h"

#include <QObject>

#include <functional>

class Board;
class TableServer;
class TableState;

// The pace the player sets. At any table a click or a key on a taken trick
// sweeps it off this table's view at once. In a solo game (this copy's own
// table with nobody else at it) the table's pauses follow the player too:
// a taken trick stays for the computer speed or until a click, and a
// round's scores stay the chosen time or until Continue. At a shared table
// the host's pauses hold for everyone and nothing is sent.
class SoloPace : public QObject {
    Q_OBJECT
public:
    // How long a taken trick stays at a computer speed (ms a card).
    static int trickStayMs(int botSpeedMs) { return botSpeedMs * 3 / 2; }

    SoloPace(TableState& state, Board& board, QObject* parent);
    // The table this copy hosts (its solo game), or none.
    void setServer(TableServer* server);
    // Whether this copy plays its own solo game now.
    std::function<bool()> solo = [] { return false; };
    void setPace(const TableLookMenu::Pace& pace);
    const TableLookMenu::Pace& pace() const { return m_pace; }
    // The player asked the game on (a click, Space or Enter on a taken
    // trick; Continue at a round's end).
    void continueGame();
    // The mode may have changed: Continue shows only where it is waited for.
    void update();

private:
    TableState& m_state;
    Board& m_board;
    TableServer* m_server = nullptr;
    TableLookMenu::Pace m_pace;
};
