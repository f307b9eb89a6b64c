#pragma once

#include "clientconnection.h"
#include "tablestate.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

// The link to the host, watched, and the table found again when it breaks.
// With a host that watches links (it said "link") this copy says every
// second that it is here, and notes when it last heard the host. Quiet
// beyond kQuietMs, the player is told the table cannot be reached; quiet
// beyond kGiveUpMs, the copy leaves that connection and connects again by
// itself every kRetryMs, with a countdown and a Cancel, presenting the
// seat's token so that the host gives the seat back from wherever this copy
// is now. A copy that hosts the table never leaves it: its link is this
// machine.
class LinkKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMs = 250;
    static constexpr int kAliveMs = 1000;
    static constexpr int kQuietMs = 3000;
    static constexpr int kGiveUpMs = 5000;
    static constexpr int kRetryMs = 1000;
    // Past this, the table is taken for gone, as the host keeps a seat.
    static constexpr int kRetryForMs = 5 * 60 * 1000;

    enum class Link { Fine, Quiet, Reconnecting };

    LinkKeeper(ClientConnection& connection, TableState& state, QObject* parent = nullptr);

    Link link() const { return m_link; }
    // What the window says: empty while the link is fine.
    QString text() const;
    // The player gives up on the table: the connection tried is left and
    // the table shows its host gone.
    void cancel();

signals:
    void changed();

private:
    void tick();
    void heard();
    void connectedAgain();
    void startReconnecting();
    void setLink(Link link);
    bool watching() const;

    ClientConnection& m_connection;
    TableState& m_state;
    QTimer m_ticker;
    QElapsedTimer m_sinceHeard;
    QElapsedTimer m_sinceAlive;
    QElapsedTimer m_reconnecting;
    Link m_link = Link::Fine;
    int m_nextTryMs = 0;
    int m_tries = 0;
    bool m_connectionMade = false;
    int m_shownQuietSeconds = 0;
};
