/*
 * Wraps a Qt TCP server or socket behind a callback interface: an object either listens, handing
 * each new connection to onAccept, or holds one connection whose reads, writes, connect, close and
 * errors reach onRead, onWrite, onConnect, onDisconnect and onInfo. Incoming bytes pile up in m_in
 * until receive() takes them, and outgoing bytes wait in m_out until the socket is connected and
 * takes them. Every Qt signal is delivered queued and tagged with m_generation, which adopt,
 * setListening and close each raise, so an event from a socket or server replaced or closed since
 * is dropped. Host and port names must be set before setListening or connectToHost, and accept is
 * meant to be called from the onAccept handler.
 */
#include "eventsocket.h"

#include "protocol.h"
#include "sockerrors.h"
#include "unhandlederror.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <utility>
#include <vector>

namespace {

// One resolved name and the IPv4 address QHostAddress::toIPv4Address gave for it.
struct CachedHost {
    QString name;
    quint32 address;
};

// Host names resolved so far, kept for the life of the process.
std::vector<CachedHost>& hostCache() {
    // Built on first use and never emptied, so a name resolved once is never sent to the resolver
    // again.
    static std::vector<CachedHost> cache;
    return cache;
}

// Counts only the lookups that missed the cache and went to the resolver; resolverCalls reads it.
int g_resolverCalls = 0;

// Leading decimal digits of a text, as a number.
quint32 leadingNumber(const QString& text) {
    // Stops at the first character that is not a digit: "8080/tcp" gives 8080, and a text with no
    // leading digit gives 0.
    quint32 value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            break;
        }
        value = value * 10 + static_cast<quint32>(c.unicode() - '0');
    }
    return value;
}

} // namespace

EventSocket::EventSocket(QObject* parent) : QObject(parent) {}

EventSocket::~EventSocket() {
    // Only an object that holds a socket or server has anything to release; a never-opened one
    // skips close and so raises no close report.
    if (m_handleOpen || m_listen) {
        close();
    }
}

int EventSocket::resolverCalls() {
    return g_resolverCalls;
}

void EventSocket::info(SocketInfo kind, const QString& text) {
    // With no handler nothing is reported; a handler's exception of any kind comes out as a
    // SocketException, so callers catch one type.
    if (!onInfo) {
        return;
    }
    try {
        onInfo(this, kind, text);
    } catch (...) {
        throw SocketException("Error here");
    }
}

void EventSocket::setHostName(const QString& host) {
    // The name is stored anyway, and the open connection keeps the address it already has.
    if (m_connected) {
        info(SocketInfo::Lookup, QStringLiteral("Setting HostName While Connected Has No Effect"));
    }
    m_hostName = host;
}

void EventSocket::setPortName(const QString& port) {
    if (m_connected) {
        info(SocketInfo::Lookup, QStringLiteral("Setting PortName While Connected Has No Effect"));
    }
    m_portName = port;
}

quint16 EventSocket::listeningPort() const {
    // With port "0" the system picks the port, and this is how to learn it; 0 while not listening.
    return m_server ? m_server->serverPort() : 0;
}

quint16 EventSocket::lookupPort(const QString& text) {
    info(SocketInfo::Lookup, QStringLiteral("Lookup Of Port ") + text);
    // isDigit alone would also accept digits of other scripts, hence the ASCII check. A digit-led
    // text is read as a number; anything else is a service name from the system's tcp service
    // list. getservbyname gives s_port in network byte order, hence ntohs, and an empty text
    // throws.
    if (!text.isEmpty() && text.at(0).isDigit() && text.at(0).unicode() < 128) {
        return static_cast<quint16>(leadingNumber(text));
    }
    const QByteArray name = text.toLocal8Bit();
    const servent* entry = text.isEmpty() ? nullptr : getservbyname(name.constData(), "tcp");
    if (entry == nullptr) {
        throw SocketException("Port Lookup - Could Not Find Service Entry");
    }
    return ntohs(static_cast<quint16>(entry->s_port));
}

quint32 EventSocket::lookupHost(const QString& text) {
    // An empty host yields 0 without a report.
    if (text.isEmpty()) {
        return 0;
    }
    info(SocketInfo::Lookup, QStringLiteral("Lookup Of Host ") + text);
    if (text.at(0).isDigit() && text.at(0).unicode() < 128) {
        // Converted as a dotted address, never looked up by name; a text
        // that is no address gives the "no address" value, as inet_addr does.
        QHostAddress address;
        if (address.setAddress(text) && address.protocol() == QAbstractSocket::IPv4Protocol) {
            return address.toIPv4Address();
        }
        return 0xFFFFFFFFu;
    }
    // Names compare case-insensitively, so "Example" and "example" share one entry and one
    // resolver call.
    for (const CachedHost& cached : hostCache()) {
        if (cached.name.compare(text, Qt::CaseInsensitive) == 0) {
            return cached.address;
        }
    }
    ++g_resolverCalls;
    // QHostInfo::fromName blocks until the resolver answers. Only the first IPv4 address is kept;
    // a name with IPv6 addresses alone is not cached and throws.
    const QHostInfo found = QHostInfo::fromName(text);
    for (const QHostAddress& address : found.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            hostCache().push_back({text, address.toIPv4Address()});
            return address.toIPv4Address();
        }
    }
    throw SocketException("Host Lookup - Could Not Find Host Entry");
}

QHostAddress EventSocket::connectAddress() {
    // An IPv6 address is taken as it stands; everything else as lookupHost
    // takes it, and a name with IPv6 addresses alone by its first.
    QHostAddress literal;
    if (literal.setAddress(m_hostName) && literal.protocol() == QAbstractSocket::IPv6Protocol) {
        info(SocketInfo::Lookup, QStringLiteral("Lookup Of Host ") + m_hostName);
        return literal;
    }
    // A digit-led text that is no address gives 0xFFFFFFFF rather than throwing, so only a name
    // the resolver found no IPv4 address for reaches the IPv6 retry. That retry is neither cached
    // nor counted.
    try {
        return QHostAddress(lookupHost(m_hostName));
    } catch (const SocketException&) {
        const QHostInfo found = QHostInfo::fromName(m_hostName);
        for (const QHostAddress& address : found.addresses()) {
            if (address.protocol() == QAbstractSocket::IPv6Protocol) {
                return address;
            }
        }
        throw;
    }
}

void EventSocket::setListening(bool on) {
    if (!on) {
        // m_listen is cleared first so close, which reports only for a non-listener, sends its
        // close report before "Listening Stopped".
        m_listen = false;
        close();
        info(SocketInfo::Listen, QStringLiteral("Listening Stopped"));
        return;
    }
    // An object already holding a connection cannot turn into a listener.
    if (m_handleOpen && !m_listen) {
        m_listen = false;
        throw SocketException("Listen - Socket Already In Use");
    }
    if (m_listen) {
        info(SocketInfo::Listen, QStringLiteral("Listening Already Running"));
        return;
    }
    // A failed port lookup throws before anything is opened, leaving the object as it was.
    const quint16 port = lookupPort(m_portName);
    // A listening socket with a host name listens on that address only
    // ("127.0.0.1" or "::1": this machine); without one, on every address,
    // IPv4 and IPv6 alike.
    QHostAddress bindTo(QHostAddress::Any);
    // setAddress takes literal addresses only, so a host name such as "localhost" is refused here
    // rather than resolved.
    if (!m_hostName.isEmpty() && !bindTo.setAddress(m_hostName)) {
        throw SocketException("Listen - Error Binding Socket");
    }
    m_handleOpen = true;
    // Raising the generation before the server exists marks any event queued by an earlier server
    // as stale.
    ++m_generation;
    auto* server = new QTcpServer(this);
    m_server = server;
    server->setListenBacklogSize(5);
    // A machine without IPv6 still listens on every IPv4 address.
    if (!server->listen(bindTo, port) && bindTo == QHostAddress(QHostAddress::Any) &&
        server->serverError() != QAbstractSocket::AddressInUseError) {
        bindTo = QHostAddress(QHostAddress::AnyIPv4);
    }
    // When the first attempt succeeded, isListening skips this second one; otherwise it is the
    // retry, on AnyIPv4 or on the same address.
    if (!server->isListening() && !server->listen(bindTo, port)) {
        // The handle stays open: a later attempt fails as already in use
        // until the object is closed.
        const auto error = server->serverError();
        if (error == QAbstractSocket::AddressInUseError ||
            error == QAbstractSocket::SocketAccessError ||
            error == QAbstractSocket::SocketAddressNotAvailableError) {
            throw SocketException("Listen - Error Binding Socket");
        }
        throw SocketException("Listen - Error Starting Listen");
    }
    // close raises m_generation, so a newConnection already queued from this server is ignored
    // once it is closed.
    const quint64 generation = m_generation;
    connect(
        server, &QTcpServer::newConnection, this,
        [this, generation] {
            if (generation == m_generation) {
                unhandlederror::guard([this] { incomingEvent(); });
            }
        },
        Qt::QueuedConnection);
    m_listen = true;
    info(SocketInfo::Listen, QStringLiteral("Listening Started"));
}

void EventSocket::adopt(QTcpSocket* socket) {
    m_handleOpen = true;
    // Each adopted socket gets a fresh generation; events still queued from a previous socket fail
    // the check and vanish.
    const quint64 generation = ++m_generation;
    m_socket = socket;
    // Reparenting makes this object own the socket, so deleting it deletes the socket unless close
    // has handed the socket on.
    socket->setParent(this);
    // Each event re-checks that it belongs to the socket that is current.
    auto deliver = [this, generation](void (EventSocket::*handler)()) {
        return [this, generation, handler] {
            if (generation == m_generation && m_socket) {
                unhandlederror::guard([this, handler] { (this->*handler)(); });
            }
        };
    };
    connect(socket, &QTcpSocket::readyRead, this, deliver(&EventSocket::readableEvent),
            Qt::QueuedConnection);
    connect(socket, &QTcpSocket::connected, this, deliver(&EventSocket::connectedEvent),
            Qt::QueuedConnection);
    connect(socket, &QTcpSocket::disconnected, this, deliver(&EventSocket::closedByPeerEvent),
            Qt::QueuedConnection);
    connect(
        socket, &QTcpSocket::errorOccurred, this,
        [this, generation](QAbstractSocket::SocketError error) {
            // A normal close by the peer also comes as an error in Qt; the
            // disconnected signal that follows it is the close event.
            if (generation != m_generation || !m_socket ||
                error == QAbstractSocket::RemoteHostClosedError) {
                return;
            }
            const int code = sockerrors::codeFor(error, m_socket->errorString());
            unhandlederror::guard([this, code] { errorEvent(code); });
        },
        Qt::QueuedConnection);
}

bool EventSocket::connectToHost() {
    // While anything is open (connecting, connected or listening) nothing new starts. The connect
    // runs asynchronously, so the first call answers false and m_connected turns true only in
    // connectedEvent.
    if (m_handleOpen) {
        return m_connected;
    }
    adopt(new QTcpSocket(this));
    const quint16 port = lookupPort(m_portName);
    m_socket->connectToHost(connectAddress(), port);
    return m_connected;
}

bool EventSocket::close() {
    // Answers whether anything was open. A second call finds nothing to release but still raises
    // the generation and reports.
    const bool closed = m_handleOpen;
    if (QTcpSocket* socket = m_socket.data()) {
        // The socket is detached and its signals to this object cut first, so nothing it emits
        // while closing reaches this object.
        m_socket = nullptr;
        socket->disconnect(this);
        // The socket may outlive this object while its last bytes go out; the
        // application holds it meanwhile, so it goes at the latest with it.
        QCoreApplication* app = QCoreApplication::instance();
        socket->setParent(app != nullptr && app->thread() == socket->thread() ? app : nullptr);
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() > 0) {
            // Let what is still queued go out, then the connection closes.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // At most 5000 ms for the queued bytes; after that the socket is aborted and whatever
            // is still unsent is dropped.
            QTimer::singleShot(5000, socket, [socket] {
                socket->abort();
                socket->deleteLater();
            });
            socket->disconnectFromHost();
        } else {
            socket->abort();
            socket->deleteLater();
        }
    }
    if (QTcpServer* server = m_server.data()) {
        m_server = nullptr;
        server->disconnect(this);
        server->close();
        server->deleteLater();
    }
    // Events already queued for the old socket or server carry the old generation and are dropped.
    ++m_generation;
    m_handleOpen = false;
    m_connected = false;
    // m_listen is still the old value here, so closing a listener directly gives no close report;
    // it is cleared only below.
    if (!m_listen) {
        try {
            info(SocketInfo::Close, QString::fromLatin1(protocol::kSocketClosed));
        } catch (...) {
            // Closing never fails on account of its report.
        }
    }
    m_listen = false;
    return closed;
}

qint64 EventSocket::pendingOutput() const {
    // What the caller has handed over but has not yet gone out: bytes still in m_out plus those in
    // Qt's write buffer.
    return m_out.size() + (m_socket ? m_socket->bytesToWrite() : 0);
}

void EventSocket::setKeepAlive(int idleSeconds, int intervalSeconds, int probes) {
    if (!m_socket) {
        return;
    }
    // Keepalive is switched on through Qt; the timing options in seconds follow only where the
    // platform defines TCP_KEEPIDLE, and their results are not checked.
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
#ifdef TCP_KEEPIDLE
    const auto handle = static_cast<int>(m_socket->socketDescriptor());
    if (handle >= 0) {
        ::setsockopt(handle, IPPROTO_TCP, TCP_KEEPIDLE, &idleSeconds, sizeof idleSeconds);
        ::setsockopt(handle, IPPROTO_TCP, TCP_KEEPINTVL, &intervalSeconds, sizeof intervalSeconds);
        ::setsockopt(handle, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
    }
#else
    (void)idleSeconds;
    (void)intervalSeconds;
    (void)probes;
#endif
}

bool EventSocket::keepRetransmissionsShort(int maxWaitMs, int lifetimeMs) {
#if defined(__linux__)
    // Linux 6.15 and later; older systems refuse the option, harmlessly.
    constexpr int kRtoMaxOption = 44; // TCP_RTO_MAX_MS
    const auto handle = m_socket ? static_cast<int>(m_socket->socketDescriptor()) : -1;
    // Answers true only when the system accepts the retransmission limit; the result of the user
    // timeout is not checked.
    if (handle < 0 ||
        ::setsockopt(handle, IPPROTO_TCP, kRtoMaxOption, &maxWaitMs, sizeof maxWaitMs) != 0) {
        return false;
    }
    ::setsockopt(handle, IPPROTO_TCP, TCP_USER_TIMEOUT, &lifetimeMs, sizeof lifetimeMs);
    return true;
#else
    (void)maxWaitMs;
    (void)lifetimeMs;
    return false;
#endif
}

void EventSocket::sendAtOnce() {
    if (m_socket) {
        // LowDelayOption switches off Nagle's algorithm, so small writes leave without waiting to
        // be merged.
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }
}

int EventSocket::roundTripMs() const {
#if defined(__linux__)
    const auto handle = m_socket ? static_cast<int>(m_socket->socketDescriptor()) : -1;
    tcp_info info{};
    socklen_t size = sizeof info;
    if (handle >= 0 && ::getsockopt(handle, IPPROTO_TCP, TCP_INFO, &info, &size) == 0) {
        // tcpi_rtt is in microseconds: 23500 gives 23 ms. Without a socket, or off Linux, the
        // answer is 0.
        return static_cast<int>(info.tcpi_rtt / 1000);
    }
#endif
    return 0;
}

void EventSocket::setSendBuffer(int bytes) {
    if (m_socket) {
        m_socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, bytes);
    }
}

bool EventSocket::send(const QByteArray& text) {
    if (!m_handleOpen) {
        throw SocketException("Send - Socket Not Connected");
    }
    if (m_listen) {
        throw SocketException("Send - Cannot Send On A Listener Socket");
    }
    // Text sent while still connecting stays in m_out and goes out through writableEvent once
    // connectedEvent runs.
    m_out += text;
    // An empty text with nothing queued returns at once, without a report; writableEvent flushes
    // by sending an empty text.
    if (m_out.isEmpty()) {
        return true;
    }
    info(SocketInfo::Send, QStringLiteral("Non-Blocking Outgoing Data"));
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
        const qint64 taken = m_socket->write(m_out);
        // write may take only part of m_out; the rest stays queued in order for the next send or
        // writable event.
        if (taken > 0) {
            m_out.remove(0, static_cast<qsizetype>(taken));
        }
    }
    return true;
}

QByteArray EventSocket::receive() {
    // Bytes received before a close can still be taken after it; only an object with nothing left
    // and nothing open throws.
    if (!m_handleOpen && m_in.isEmpty()) {
        throw SocketException("Receive - Socket Not Connected");
    }
    if (m_listen) {
        throw SocketException("Receive - Cannot Receive On A Listener Socket");
    }
    // Hands over everything buffered at once and leaves m_in empty.
    return std::exchange(m_in, QByteArray());
}

bool EventSocket::accept(EventSocket*& newSock) {
    if (!m_listen || !m_server) {
        throw SocketException("Accept - Socket Not In Listening Mode");
    }
    QTcpSocket* socket = m_server->nextPendingConnection();
    if (socket == nullptr) {
        info(SocketInfo::Accept, QStringLiteral("Could Not Accept Connection"));
        return false;
    }
    // m_accepted lets incomingEvent tell whether the handler really took a connection.
    ++m_accepted;
    // The new object is a child of the listener and copies its read, write, disconnect and info
    // handlers; onConnect and onAccept are not copied. It counts as connected at once because Qt
    // hands over established connections only.
    auto* accepted = new EventSocket(this);
    accepted->adopt(socket);
    accepted->onRead = onRead;
    accepted->onWrite = onWrite;
    accepted->onDisconnect = onDisconnect;
    accepted->onInfo = onInfo;
    accepted->m_connected = true;
    accepted->setPortName(m_portName);
    // An IPv4 peer by its IPv4 address, also when it came through an IPv6
    // socket; an IPv6 peer by its own.
    bool v4 = false;
    const quint32 peerIpv4 = socket->peerAddress().toIPv4Address(&v4);
    accepted->setHostName(v4 ? QHostAddress(peerIpv4).toString()
                             : socket->peerAddress().toString());
    // readyRead is not raised again for bytes already waiting before adopt connected it, so one
    // read is queued by hand.
    if (socket->bytesAvailable() > 0) {
        QMetaObject::invokeMethod(
            accepted,
            [accepted] {
                if (accepted->m_socket) {
                    unhandlederror::guard([accepted] { accepted->readableEvent(); });
                }
            },
            Qt::QueuedConnection);
    }
    info(SocketInfo::Accept, QStringLiteral("Created New TSock Structure"));
    newSock = accepted;
    return true;
}

void EventSocket::readableEvent() {
    QPointer<EventSocket> self(this);
    // One event takes at most the receive area; what is left comes as
    // further events, each with its own report and onRead.
    do {
        // At most kReceiveArea bytes per pass; onRead is told the whole buffered size, not this
        // chunk's.
        const QByteArray bytes = m_socket->read(kReceiveArea);
        m_in += bytes;
        info(SocketInfo::Receive, QStringLiteral("Non-Blocking Incoming Data"));
        if (onRead) {
            onRead(this, static_cast<int>(m_in.size()));
        }
    } while (self && m_socket && m_socket->bytesAvailable() > 0);
}

void EventSocket::writableEvent() {
    if (!m_out.isEmpty()) {
        send(QByteArray());
    }
    info(SocketInfo::Send, QStringLiteral("Non-Blocking Outgoing Data"));
    if (onWrite) {
        onWrite(this);
    }
}

void EventSocket::connectedEvent() {
    QPointer<EventSocket> self(this);
    // Set before onConnect so the handler already sees the connection as up.
    m_connected = true;
    info(SocketInfo::Connect, QStringLiteral("Non-Blocking Socket Connected"));
    if (onConnect) {
        onConnect(this);
    }
    // The platform tells that sending is possible right after connecting.
    if (self && m_socket) {
        writableEvent();
    }
}

void EventSocket::closedByPeerEvent() {
    QPointer<EventSocket> self(this);
    // Bytes that arrived before the close are delivered first.
    if (m_socket->bytesAvailable() > 0) {
        readableEvent();
        if (!self) {
            return;
        }
    }
    if (onDisconnect) {
        onDisconnect(this);
    }
    // onDisconnect may have deleted the object; only a live one closes itself.
    if (self) {
        close();
    }
}

void EventSocket::errorEvent(int code) {
    // Codes of 10000 or below raise no report at all.
    if (code > 10000) {
        info(SocketInfo::Error, sockerrors::infoText(code));
    }
}

void EventSocket::incomingEvent() {
    QPointer<EventSocket> self(this);
    // onAccept is expected to call accept once per call; the loop goes on while each call takes a
    // connection.
    while (self && m_server && m_server->hasPendingConnections()) {
        if (!onAccept) {
            return;
        }
        const quint64 before = m_accepted;
        onAccept(this);
        // A handler that does not accept leaves the connection waiting.
        if (!self || !m_server || m_accepted == before) {
            return;
        }
    }
}
