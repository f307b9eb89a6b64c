/*
 * Keeps the client's one link to a host. `open` closes any earlier socket, starts a connect timer
 * and dials; the socket's callbacks stop the timer on connect or turn an error into a reason. A
 * failure reaches the player once per attempt, or only as `retryFailed` when retrying. Incoming
 * bytes are split by the framer into messages, queued through `m_received` and passed one by one
 * to `handleLine`, which parses each and calls the handler that `addRoute` set for its command.
 * `m_leaving` marks closes the client makes itself, so they raise no `connectionLost`.
 */
#include "clientconnection.h"

#include "protocol.h"
#include "sockerrors.h"
ClientConnection::ClientConnection(QObject* parent)
    : QObject(parent),
      m_received(
          1, [this](int, const std::string& line) { handleLine(line); }, this, kMaxReceivedLines) {
    // Only a default: `open` sets host and port anew for each attempt.
    m_socket.setPortName(QString::number(protocol::kPort));
    m_socket.onRead = [this](EventSocket* sender, int count) { readSocket(sender, count); };
    m_socket.onInfo = [this](EventSocket* sender, SocketInfo info, const QString& msg) {
        socketInfo(sender, info, msg);
    };
    // The list starts with one line that is no message.
    m_received.append(0, "receivedlist");
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(kConnectTimeoutMs);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        // The timer can still fire after a connect or a report; both checks keep it from closing a
        // live link or reporting a failure twice.
        if (!m_socket.isConnected() && !m_reportedUnreachable) {
            disconnectFromHost();
            reportUnreachable(
                QStringLiteral("no answer within %1 seconds").arg(kConnectTimeoutMs / 1000));
        }
    });
}

ClientConnection::~ClientConnection() {
    // The program is ending: the last close reports to nobody.
    m_socket.onInfo = nullptr;
}

void ClientConnection::connectTo(const QString& host, const QString& port) {
    open(host, port, false);
}

void ClientConnection::retry() {
    // Copied first: the connection's own fields are set anew.
    const QString host = m_host;
    const QString port = m_port;
    open(host, port, true);
}

void ClientConnection::open(const QString& host, const QString& port, bool retrying) {
    // Closing first also resets the framer and the queue, so bytes from an earlier link never
    // reach the handlers of the new one.
    disconnectFromHost();
    m_retrying = retrying;
    emit opening(retrying);
    m_host = host;
    m_port = port;
    // Cleared so the new attempt may report its own failure.
    m_reportedUnreachable = false;
    m_socket.setHostName(host);
    m_socket.setPortName(port);
    m_connectTimer.start();
    try {
        m_socket.connectToHost();
    } catch (const SocketException&) {
        // Reported at once; reportUnreachable also stops the timer started just above.
        reportUnreachable(QStringLiteral("the address cannot be used"));
    }
}

void ClientConnection::disconnectFromHost() {
    if (m_socket.hasOpenHandle()) {
        // Set only for the length of close, so socketInfo takes the closed notice as this client's
        // own and emits no connectionLost.
        m_leaving = true;
        m_socket.close();
        m_leaving = false;
    }
    m_framer = wire::Framer();
    m_received.clear();
}

void ClientConnection::reportUnreachable(const QString& reason) {
    m_reportedUnreachable = true;
    m_connectTimer.stop();
    // A retry's failure is told only by retryFailed, with no status line and no unreachable.
    if (m_retrying) {
        emit retryFailed();
        return;
    }
    emit statusLine(QString::fromStdString(
        protocol::statusLine(QStringLiteral("Could not connect to %1, port %2: %3.")
                                 .arg(m_host, m_port, reason)
                                 .toStdString())));
    emit unreachable(m_host, m_port, reason);
}

namespace {

// Why a connection failed, as a player would be told, from the socket's
// error report ("Error #10061 (WSAECONNREFUSED)").
QString reasonFor(const QString& report) {
    const qsizetype hash = report.indexOf(QLatin1Char('#'));
    // For "Error #10061 (WSAECONNREFUSED)" the five characters after '#' give 10061. With no '#',
    // or characters that toInt cannot read, the code is 0 and the report is shown as it stands.
    const int code = hash < 0 ? 0 : report.mid(hash + 1, 5).toInt();
    switch (code) {
    case sockerrors::kConnectionRefused:
        return QStringLiteral("nothing there takes the connection (refused)");
    case sockerrors::kHostNotFound:
    case 11002:
    case 11004:
        return QStringLiteral("the name was not found");
    case sockerrors::kTimedOut:
        return QStringLiteral("no answer in time");
    case 10051:
    case 10065:
        return QStringLiteral("the network cannot reach it");
    default:
        return report;
    }
}

} // namespace

void ClientConnection::addRoute(protocol::Command command, Handler handler) {
    // One handler per command; a second route for the same command replaces the first.
    m_handlers[static_cast<std::size_t>(command)] = std::move(handler);
}

std::vector<protocol::Command> ClientConnection::handledCommands() const {
    std::vector<protocol::Command> commands;
    for (const protocol::CommandInfo& known : protocol::kCommands) {
        // Lists commands in kCommands order, and only those with a handler set.
        if (m_handlers[static_cast<std::size_t>(known.command)]) {
            commands.push_back(known.command);
        }
    }
    return commands;
}

void ClientConnection::send(const std::string& text) {
    // Without an open socket the text is dropped.
    if (m_socket.hasOpenHandle()) {
        m_socket.send(QByteArray::fromStdString(wire::frame(text)));
    }
}

void ClientConnection::readSocket(EventSocket* sender, int /*count*/) {
    std::vector<std::string> messages;
    // A partial message stays in the framer until the next read. Past the limit the link is
    // closed, but the messages already complete are still queued.
    const bool withinLimit = m_framer.feed(sender->receive().toStdString(), messages);
    for (std::string& message : messages) {
        m_received.append(0, std::move(message));
    }
    if (!withinLimit) {
        sender->close();
    }
}

void ClientConnection::socketInfo(EventSocket* /*sender*/, SocketInfo info, const QString& msg) {
    if (msg == QLatin1String(protocol::kSocketClosed)) {
        if (!m_leaving) {
            emit connectionLost();
        }
        return;
    }
    // A host that cannot be reached would otherwise leave the player at the
    // loading line for ever.
    if (info == SocketInfo::Connect) {
        m_connectTimer.stop();
        // A card sent as the link goes quiet goes out within a second of
        // its return, where the system allows it.
        m_socket.keepRetransmissionsShort();
        m_socket.sendAtOnce();
        // Cleared so a failure after this connect is reported in full.
        m_retrying = false;
        emit connected();
    }
    // Only an error before any connection counts as unreachable, and only once per attempt.
    if (info == SocketInfo::Error && !m_socket.isConnected() && !m_reportedUnreachable) {
        reportUnreachable(reasonFor(msg));
    }
}

void ClientConnection::handleLine(const std::string& line) {
    const std::optional<protocol::Message> message = protocol::read(line, protocol::Side::Host);
    if (message) {
        // A line that does not parse, or has no handler, still reaches lineHandled below.
        if (const Handler& handler = m_handlers[static_cast<std::size_t>(message->command())]) {
            try {
                handler(*message);
            } catch (...) {
                // Emitted before rethrowing, so listeners hear of every line, even one whose
                // handler throws.
                emit lineHandled(QString::fromStdString(line));
                throw;
            }
        }
    }
    emit lineHandled(QString::fromStdString(line));
}
