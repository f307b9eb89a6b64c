#pragma once

#include "sidewindows.h"
#include "tablestate.h"

#include <QObject>

class ChatPanel;
class ClientConnection;
class Sounds;
class WindowShelf;

// What the table's model tells the program, carried out: its lines into
// the chat, its cues into sounds, its boxes, the watchers into the watcher
// list, a finished game into the tally, the start dialog, the settings at
// the own arrival, a full table. The host's chat lines and chatter sounds
// go from the connection to the chat here too. What belongs to the main
// window (its status lines, the own arrival, the start and summary windows,
// a full table) it asks for by a signal.
class TableWiring : public QObject, public TableEvents {
    Q_OBJECT
public:
    struct Parts {
        WindowShelf& shelf;
        const SideWindows& windows;
        const TableState& state;
        ClientConnection& connection;
        ChatPanel& chat;
        Sounds& sounds;
    };
    TableWiring(const Parts& parts, QObject* parent);

    // The other seated players now at the table, for the tally.
    void loadOpponents();

    void statusLine(const std::string& line) override;
    void sound(Cue cue) override;
    void messageBox(const std::string& text) override;
    void ownArrival() override;
    void watchersChanged() override;
    void startDialogRequested() override;
    void gameRecorded(const GameResult& result) override;
    void tableFull() override;
    void gameOver() override;

signals:
    // A status line ("0+" and its text) for the chat view.
    void statusLineSaid(const QString& line);
    void ownArrivalCame();
    // A game this player sat in has ended (after its tally).
    void gameFinished();
    void startWindowWanted();
    void tableWasFull();
    void gameEnded();

private:
    WindowShelf& m_shelf;
    const SideWindows& m_windows;
    const TableState& m_state;
    ChatPanel& m_chat;
    Sounds& m_sounds;
};
