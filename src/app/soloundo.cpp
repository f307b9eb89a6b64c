/*
 * Keeps every line the host sends to this copy's connection, so Undo can rebuild the model. On
 * undo the host takes the card back and reports two counts: how many lines it had sent before that
 * card, and how many it has sent now. The kept lines are cut to the first count and replayed. If
 * fewer than the second count have arrived, lineHandled holds the replay until they have, so no
 * late line lands on the restored table.
 */
#include "soloundo.h"

#include "clientconnection.h"
#include "protocol.h"
#include "tableserver.h"
#include "tablestate.h"

SoloUndo::SoloUndo(ClientConnection& client, TableState& state, QObject* parent)
    : QObject(parent), m_state(state) {
    connect(&client, &ClientConnection::lineHandled, this, &SoloUndo::lineHandled);
}

void SoloUndo::lineHandled(const QString& line) {
    std::string text = line.toStdString();
    // A connection's first line (a solo table's own connection hears it
    // once): the host counts its lines from here, and so does this.
    if (text.rfind("CMD_sendlogininfo+", 0) == 0) {
        m_lines.clear();
        m_waiting = false;
    }
    m_lines.push_back(std::move(text));
    if (m_waiting && m_lines.size() >= m_waitFor) {
        m_waiting = false;
        replayTo(m_backTo);
    }
}

void SoloUndo::undo() {
    if (!solo() || m_server == nullptr) {
        emit statusLine(QString::fromStdString(protocol::statusLine(
            "Taking a card back is for solo games: at a shared table a card stays played.")));
        return;
    }
    // A second Undo while one waits is ignored, so m_backTo and m_waitFor cannot shift under the
    // pending replay.
    if (m_waiting) {
        return;
    }
    const std::optional<TableServer::TakenBack> back = m_server->takeBackCard();
    if (!back) {
        emit statusLine(QString::fromStdString(
            protocol::statusLine("There is no card of yours to take back in this round.")));
        return;
    }
    m_backTo = back->seenBefore;
    m_waitFor = back->sentNow;
    if (m_lines.size() >= m_waitFor) {
        replayTo(m_backTo);
    } else {
        m_waiting = true;
    }
}

void SoloUndo::replayTo(std::size_t count) {
    // The min keeps resize from padding the list with empty lines when count is larger than what
    // was kept.
    m_lines.resize(std::min(count, m_lines.size()));
    m_state.replay(m_lines);
}
