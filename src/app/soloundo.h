#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class ClientConnection;
class TableServer;
class TableState;

// Game > Undo in a solo game: the table's own host takes the player's last
// card of the round back, with the computer cards after it; the model is
// then read again from the host's lines up to that card, so the table is
// exactly as it stood (the hand, the trick, the points, what every seat
// has shown). Lines still on their way when the card comes back are
// waited for first, so none of them lands on the table taken back.
class SoloUndo : public QObject {
    Q_OBJECT
public:
    SoloUndo(ClientConnection& client, TableState& state, QObject* parent);
    void setServer(TableServer* server) { m_server = server; }
    // Whether this copy plays its own solo game now.
    std::function<bool()> solo = [] { return false; };
    // Takes the last card back; a status line says why when it cannot.
    void undo();

signals:
    void statusLine(const QString& line);

private:
    void lineHandled(const QString& line);
    void replayTo(std::size_t count);

    TableState& m_state;
    TableServer* m_server = nullptr;
    // Every line of the host since this copy's connection came.
    std::vector<std::string> m_lines;
    // A card taken back waits for the host's lines up to `m_waitFor`, then
    // the table goes back to the first `m_backTo` of them.
    bool m_waiting = false;
    std::size_t m_waitFor = 0;
    std::size_t m_backTo = 0;
};
