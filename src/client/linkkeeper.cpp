/*
 * A 250 ms ticker that, while the host watches links and this copy is connected, sends Alive each
 * second and turns the time since the last handled line into Fine or Quiet. After kGiveUpMs of
 * silence on a copy that does not host, it switches to Reconnecting, where each tick counts down
 * to the next retry. heard() restarts the silence clock on every line; connectedAgain() resets the
 * table but keeps the host flag and rejoin token; cancel() or the kRetryForMs limit ends the
 * attempt. changed() fires on each state change, each new second of quiet and each reconnecting
 * tick.
 */
#include "linkkeeper.h"

#include "protocol.h"

LinkKeeper::LinkKeeper(ClientConnection& connection, TableState& state, QObject* parent)
    : QObject(parent), m_connection(connection), m_state(state) {
    m_sinceHeard.start();
    m_sinceAlive.start();
    m_ticker.setInterval(kTickMs);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &LinkKeeper::tick);
    connect(&m_connection, &ClientConnection::lineHandled, this, &LinkKeeper::heard);
    connect(&m_connection, &ClientConnection::connected, this, &LinkKeeper::connectedAgain);
    // The ticker runs only while a link is watched or the table sought.
    // The player chose a table (this one again, or another): the connection
    // is theirs, not this keeper's.
    connect(&m_connection, &ClientConnection::opening, this, [this](bool retrying) {
        if (!retrying) {
            // Restarting the silence clock keeps a fresh connection from counting the old silence
            // toward kQuietMs.
            m_sinceHeard.restart();
            setLink(Link::Fine);
        }
    });
}

bool LinkKeeper::watching() const {
    return m_state.people().linkOffered() && m_state.people().connected();
}

void LinkKeeper::setLink(Link link) {
    if (link != m_link) {
        m_link = link;
        emit changed();
    }
}

void LinkKeeper::heard() {
    m_sinceHeard.restart();
    // The ticker starts on the first line heard once the link is watched; tick() stops it when
    // watching ends.
    if (!m_ticker.isActive() && watching()) {
        m_ticker.start();
    }
    // Reconnecting ends only once connectedAgain() has marked the new connection made and a line
    // then arrives on it.
    if (m_link == Link::Quiet || (m_link == Link::Reconnecting && m_connectionMade)) {
        setLink(Link::Fine);
    }
}

void LinkKeeper::tick() {
    if (m_link == Link::Reconnecting) {
        // After kRetryForMs, five minutes, the attempt is given up as if the player had pressed
        // Cancel.
        if (m_reconnecting.elapsed() >= kRetryForMs) {
            cancel();
            return;
        }
        // A made connection gets kGiveUpMs to answer; if it stays silent that long, it is dropped
        // and the countdown resumes.
        if (m_connectionMade && m_sinceHeard.elapsed() < kGiveUpMs) {
            return;
        }
        m_connectionMade = false;
        // startReconnecting sets m_nextTryMs to 0, so the first tick tries at once and sets 1000;
        // then 750, 500, 250, 0, so each try comes four ticks (1000 ms) after the last.
        m_nextTryMs -= kTickMs;
        if (m_nextTryMs <= 0) {
            // A fresh connection each time: its first packet goes out now,
            // where a connection still trying waits longer at every try.
            m_nextTryMs = kRetryMs;
            ++m_tries;
            m_connection.retry();
        }
        emit changed();
        return;
    }
    if (!watching()) {
        setLink(Link::Fine);
        m_ticker.stop();
        return;
    }
    if (m_sinceAlive.elapsed() >= kAliveMs) {
        m_sinceAlive.restart();
        m_connection.send(protocol::build(protocol::Command::Alive, m_state.people().mySeat()));
    }
    const qint64 quiet = m_sinceHeard.elapsed();
    // A hosting copy never reconnects: it stays Quiet however long the silence lasts.
    if (quiet >= kGiveUpMs && !m_state.people().hostFlag()) {
        startReconnecting();
        return;
    }
    // Example: 3400 ms of silence gives Quiet and 3 seconds; changed() is emitted again only when
    // the whole seconds change, so "no answer for N s" counts up once a second.
    setLink(quiet >= kQuietMs ? Link::Quiet : Link::Fine);
    const int seconds = static_cast<int>(quiet / 1000);
    if (m_link == Link::Quiet && seconds != m_shownQuietSeconds) {
        m_shownQuietSeconds = seconds;
        emit changed();
    }
}

void LinkKeeper::startReconnecting() {
    m_reconnecting.restart();
    m_ticker.start();
    m_tries = 0;
    m_nextTryMs = 0;
    m_connectionMade = false;
    // Set directly, not through setLink: the tick() just below emits changed() in its Reconnecting
    // branch.
    m_link = Link::Reconnecting;
    tick();
}

void LinkKeeper::connectedAgain() {
    if (m_link != Link::Reconnecting) {
        return;
    }
    // The host tells the table afresh; the seat's token goes with the login.
    m_connectionMade = true;
    const std::string token = m_state.people().rejoinToken();
    const bool host = m_state.people().hostFlag();
    // The reset would lose the host flag and the rejoin token, so both are saved first and put
    // back for the login on the new connection.
    m_state.reset();
    m_state.setHostFlag(host);
    m_state.people().keepRejoinToken(token);
    m_sinceHeard.restart();
    emit changed();
}

void LinkKeeper::cancel() {
    if (m_link != Link::Reconnecting) {
        return;
    }
    // The connection is dropped before the table is shown as closed by its host, and the link is
    // then Fine again, which hides the band.
    m_connection.disconnectFromHost();
    m_state.hostClosed();
    setLink(Link::Fine);
}

QString LinkKeeper::text() const {
    switch (m_link) {
    case Link::Fine:
        break;
    case Link::Quiet:
        return QStringLiteral("The table cannot be reached: no answer for %1 s. Trying again "
                              "soon\u2026")
            .arg(m_sinceHeard.elapsed() / 1000);
    case Link::Reconnecting:
        if (m_connectionMade) {
            return QStringLiteral("The table is reached again: taking your seat back\u2026");
        }
        return QStringLiteral("The table cannot be reached. Trying again in %1 s (try %2)\u2026")
            .arg((std::max(m_nextTryMs, 0) + 999) / 1000)
            .arg(m_tries + 1);
    }
    return QString();
}
