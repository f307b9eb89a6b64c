#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <stdexcept>

class QTcpServer;
class QTcpSocket;

// Kinds of info report, in the order of their codes.
enum class SocketInfo { Lookup = 0, Connect, Close, Listen, Receive, Send, Accept, Error };

// Raised by EventSocket operations with one of the fixed failure texts.
class SocketException : public std::runtime_error {
public:
    explicit SocketException(const char* message) : std::runtime_error(message) {}
};

// A non-blocking IPv4 TCP socket that either listens or carries one
// connection, and reports everything that happens to it as events on the GUI
// thread, one at a time. It moves bytes only: no framing.
//
// Qt's socket signals are taken with queued connections, so an event handler
// never runs inside one of this object's own operations, and events keep the
// order in which the platform reported them.
class EventSocket : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(EventSocket* sender)>;
    using ReadHandler = std::function<void(EventSocket* sender, int count)>;
    using InfoHandler =
        std::function<void(EventSocket* sender, SocketInfo info, const QString& msg)>;

    // The most that one readable event takes from the platform.
    static constexpr int kReceiveArea = 32768;

    explicit EventSocket(QObject* parent = nullptr);
    ~EventSocket() override;

    QString hostName() const { return m_hostName; }
    void setHostName(const QString& host);
    QString portName() const { return m_portName; }
    void setPortName(const QString& port);
    bool listening() const { return m_listen; }
    void setListening(bool on);
    bool isConnected() const { return m_connected; }
    bool hasOpenHandle() const { return m_handleOpen; }

    bool connectToHost();
    bool close();
    bool send(const QByteArray& text);
    QByteArray receive();
    bool accept(EventSocket*& newSock);

    // The port this object listens on (useful when it listens on port 0).
    quint16 listeningPort() const;
    // Bytes handed to send that have not gone out yet.
    qint64 pendingOutput() const;
    // TCP keepalive on the connection: the first probe after this many idle
    // seconds, then one every interval; after that many unanswered, the
    // connection is reported gone.
    void setKeepAlive(int idleSeconds, int intervalSeconds, int probes);
    // On a link that went quiet the system waits longer and longer between
    // retransmissions (a minute and more), so data sent after the link is
    // back may lie unsent for as long. Where the system offers a cap, the
    // wait stays at most maxWaitMs; the connection then lives lifetimeMs
    // with data unanswered (instead of a count of retransmissions, which
    // short waits would use up within seconds). Answers whether the system
    // took the cap. By default a link back after an outage carries what
    // waits within a second, and the connection lives through an outage
    // as long as the system's default retries would keep it (about 15
    // minutes).
    static constexpr int kRetransmitCapMs = 1000;
    static constexpr int kUnansweredLifetimeMs = 924 * 1000;
    bool keepRetransmissionsShort(int maxWaitMs = kRetransmitCapMs,
                                  int lifetimeMs = kUnansweredLifetimeMs);
    // Each message goes out at once, not held back while an earlier one
    // is unanswered (no Nagle): on a slow line a card would otherwise wait
    // a whole round trip behind a heartbeat or a chat line.
    void sendAtOnce();
    // The round trip the system measures on the connection, in ms; 0 when
    // unknown.
    int roundTripMs() const;
    // A fixed send buffer for the connection, so that a peer that does not
    // read shows as output waiting here rather than in the system.
    void setSendBuffer(int bytes);

    int tag = 0;
    Handler onConnect;
    Handler onDisconnect;
    Handler onWrite;
    Handler onAccept;
    ReadHandler onRead;
    InfoHandler onInfo;

    // How often a host name went to the platform resolver (the cache answers
    // the rest); lets the cache be observed.
    static int resolverCalls();

private:
    void info(SocketInfo kind, const QString& text);
    void adopt(QTcpSocket* socket);
    quint16 lookupPort(const QString& text);
    quint32 lookupHost(const QString& text);
    // Where connectToHost goes: an IPv6 address as it is, else lookupHost's.
    QHostAddress connectAddress();

    void readableEvent();
    void writableEvent();
    void connectedEvent();
    void closedByPeerEvent();
    void errorEvent(int code);
    void incomingEvent();

    QString m_hostName;
    QString m_portName;
    bool m_listen = false;
    bool m_connected = false;
    bool m_handleOpen = false;
    QByteArray m_in;
    QByteArray m_out;
    QPointer<QTcpSocket> m_socket;
    QPointer<QTcpServer> m_server;
    // Raised with every new platform socket, so queued events of an earlier
    // one are recognised and dropped.
    quint64 m_generation = 0;
    quint64 m_accepted = 0;
};
