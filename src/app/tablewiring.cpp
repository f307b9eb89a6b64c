/*
 * Carries out the table model's events through the TableEvents overrides. Status lines, cues,
 * boxes and watcher changes go to the chat, the sounds, the shelf and the watcher list, and what
 * the main window must handle leaves as a Qt signal. The constructor also routes the connection's
 * Chat, Action and Playasound messages to the chat panel. The side windows are read through
 * m_windows at each event, so an absent watcher list or tally is skipped. A recorded game is added
 * to the tally and saved before gameFinished is emitted.
 */
#include "tablewiring.h"

#include "chatpanel.h"
#include "clientconnection.h"
#include "sounds.h"
#include "tableserver.h"
#include "tallytable.h"
#include "tallywindow.h"
#include "watcherlist.h"
#include "windowshelf.h"

TableWiring::TableWiring(const Parts& parts, QObject* parent)
    : QObject(parent), m_shelf(parts.shelf), m_windows(parts.windows), m_state(parts.state),
      m_chat(parts.chat), m_sounds(parts.sounds) {
    ClientConnection& connection = parts.connection;
    // Chat and Action share one handler: both carry the line code in number 0 and the body in text
    // 0.
    auto chatLine = [this](const protocol::Message& message) {
        m_chat.chatReceived(message.number(0), message.text(0));
    };
    connection.addRoute(protocol::Command::Chat, chatLine);
    connection.addRoute(protocol::Command::Action, chatLine);
    connection.addRoute(protocol::Command::Playasound, [this](const protocol::Message& message) {
        m_chat.playChatterSound(message.number(0), message.text(0));
    });
}

void TableWiring::statusLine(const std::string& line) {
    emit statusLineSaid(QString::fromStdString(line));
}

void TableWiring::sound(Cue cue) {
    m_sounds.playCue(QString::fromLatin1(recordingOf(cue)));
}

void TableWiring::messageBox(const std::string& text) {
    m_shelf.showMessage(QString::fromStdString(text));
}

void TableWiring::ownArrival() {
    emit ownArrivalCame();
}

void TableWiring::watchersChanged() {
    // With no watcher list the change is dropped; the list is rebuilt whole from the state each
    // time.
    if (WatcherList* spies = m_windows.watchers) {
        QStringList watchers;
        for (const std::string& entry : m_state.people().watchers()) {
            watchers.append(QString::fromStdString(entry));
        }
        spies->setWatchers(watchers);
    }
}

void TableWiring::startDialogRequested() {
    emit startWindowWanted();
}

void TableWiring::gameRecorded(const GameResult& result) {
    TallyWindow* tally = m_windows.tally;
    // A practice game at this copy's own table (a deal played again)
    // counts nowhere.
    const bool practice =
        m_windows.server != nullptr && m_windows.server->game().course().practice();
    // gameFinished is emitted on every path, so the main window hears of the end whether or not
    // the game was counted.
    if (tally == nullptr || practice) {
        emit gameFinished();
        return;
    }
    // The tally gets the present opponents first. Then it gets the winner: kMine when this player
    // won, else the winner's name.
    loadOpponents();
    tally->addGame(result.mine ? QString::fromLatin1(TallyTable::kMine)
                               : QString::fromStdString(result.winner));
    // Kept at once, so that a game counted is never lost.
    QString error;
    // A failed save only says so in a status line; the game still goes on to gameFinished.
    if (!tally->save(&error)) {
        emit statusLineSaid(QStringLiteral("The tally could not be saved (%1). The tally file is "
                                           "as it was before this game.")
                                .arg(error));
    }
    emit gameFinished();
}

void TableWiring::tableFull() {
    emit tableWasFull();
}

void TableWiring::gameOver() {
    emit gameEnded();
}

void TableWiring::loadOpponents() {
    // Public, so it may run with no tally window open; then nothing happens.
    if (m_windows.tally == nullptr) {
        return;
    }
    QStringList players;
    for (const std::string& name : m_state.people().opponentNames()) {
        players.append(QString::fromStdString(name));
    }
    m_windows.tally->loadOpponents(players);
}
