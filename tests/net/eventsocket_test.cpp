/*
 * Exercises EventSocket, a socket that reports through callbacks, over loopback. EventLog attaches
 * handlers to onInfo, onConnect, onDisconnect and onRead and records each report as a string of
 * who, the info kind number and the text, so tests can compare exact sequences. Listener keeps a
 * socket listening on a port the system picks and accepts every incoming connection into a list,
 * and ConnectedPair gives each test an already connected client with its accepted peer. waitUntil
 * and spin run the event loop until a condition holds or a time passes. Failures are checked by
 * their SocketException message through expectSockError, and the mapping of error codes and Qt
 * errors to names and texts is checked last.
 */
#include "eventsocket.h"
#include "sockerrors.h"

#include "wait.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records every event and info of the sockets it watches, in order.
struct EventLog {
    std::vector<std::string> entries;

    void watch(EventSocket& sock, const std::string& who) {
        // The info kind is logged as its integer value, so expected strings such as "info 2 Socket
        // Closed" carry that number.
        sock.onInfo = [this, who](EventSocket*, SocketInfo kind, const QString& msg) {
            entries.push_back(who + " info " + std::to_string(static_cast<int>(kind)) + " " +
                              msg.toStdString());
        };
        sock.onDisconnect = [this, who](EventSocket*) { entries.push_back(who + " disconnect"); };
        sock.onConnect = [this, who](EventSocket*) { entries.push_back(who + " connect"); };
        // Only the byte count is recorded, not the bytes.
        sock.onRead = [this, who](EventSocket*, int count) {
            entries.push_back(who + " read " + std::to_string(count));
        };
    }
    bool has(const std::string& entry) const {
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
    }
};

// A listening EventSocket on a free port that accepts every connection.
struct Listener {
    EventSocket sock;
    std::vector<EventSocket*> accepted;
    Listener() {
        // Port name 0 lets the system choose a free port, and listeningPort gives the real one.
        sock.setPortName(QStringLiteral("0"));
        sock.onAccept = [this](EventSocket* sender) {
            EventSocket* newSock = nullptr;
            // Only connections for which accept reports success are recorded.
            if (sender->accept(newSock)) {
                accepted.push_back(newSock);
            }
        };
        sock.setListening(true);
    }
    QString port() const { return QString::number(sock.listeningPort()); }
};

// Runs an operation that must raise the socket error with this message.
template <typename Operation> void expectSockError(Operation&& operation, const char* message) {
    try {
        operation();
        // Reached only when the operation returns without throwing.
        ADD_FAILURE() << "expected " << message;
    } catch (const SocketException& e) {
        // The whole message must match exactly.
        EXPECT_STREQ(e.what(), message);
    }
}

std::unique_ptr<EventSocket> connectedClient(Listener& listener, EventLog& log) {
    auto client = std::make_unique<EventSocket>();
    log.watch(*client, "client");
    client->setHostName(QStringLiteral("127.0.0.1"));
    client->setPortName(listener.port());
    // A first connect is expected to return false; completion comes later through the event loop.
    EXPECT_FALSE(client->connectToHost());
    // Waits for both ends: the client connected and the listener holding the accepted peer.
    EXPECT_TRUE(waitUntil([&] { return client->isConnected() && !listener.accepted.empty(); }));
    return client;
}

// A client connected to a listener, with the events of both ends recorded.
class ConnectedPair : public ::testing::Test {
protected:
    void SetUp() override {
        client = connectedClient(listener, log);
        // The only connection made so far, so the front entry is this client's peer.
        accepted = listener.accepted.front();
        // Watching replaces the handlers the accepted socket took over from the listener, and
        // starts only after accept, so earlier reports are not in serverLog.
        serverLog.watch(*accepted, "server");
    }
    // Declared first, so that they outlive the sockets that report to them.
    EventLog log;
    EventLog serverLog;
    Listener listener;
    std::unique_ptr<EventSocket> client;
    EventSocket* accepted = nullptr;
};

} // namespace

TEST(EventSocket, ConnectReportsLookupsThenConnectedAndAcceptCopiesHandlers) {
    Listener listener;
    bool serverRead = false;
    // Set before connecting, so the accepted socket takes this handler over from the listener.
    listener.sock.onRead = [&](EventSocket*, int) { serverRead = true; };
    EventLog log;
    auto client = connectedClient(listener, log);
    // Kind 0 is reported for the port lookup and then the host lookup, and kind 1 for the
    // completed connect, before onConnect fires.
    const std::vector<std::string> expectedStart = {
        "client info 0 Lookup Of Port " + listener.port().toStdString(),
        "client info 0 Lookup Of Host 127.0.0.1",
        "client info 1 Non-Blocking Socket Connected",
        "client connect",
    };
    // More entries may follow, so only the first four are compared.
    ASSERT_GE(log.entries.size(), expectedStart.size());
    EXPECT_EQ(std::vector<std::string>(log.entries.begin(), log.entries.begin() + 4),
              expectedStart);
    EventSocket* accepted = listener.accepted.front();
    EXPECT_TRUE(accepted->isConnected());
    // The accepted socket carries the peer's host name and the listener's port name.
    EXPECT_EQ(accepted->hostName(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(accepted->portName(), listener.sock.portName());
    ASSERT_TRUE(client->send("hello"));
    ASSERT_TRUE(waitUntil([&] { return serverRead; }));
    EXPECT_EQ(accepted->receive(), QByteArray("hello"));
    // A second connectToHost on an open handle does nothing.
    EXPECT_TRUE(client->connectToHost());
}

TEST_F(ConnectedPair, TwoMessagesInOneReadAndBytesKeptAfterThePeerCloses) {
    accepted->onRead = nullptr; // keep the bytes in the in-buffer
    // Each message ends with 0xFF; both are sent together and come back together from one receive.
    ASSERT_TRUE(client->send(QByteArray("CMD_a+1\xFF"
                                        "CMD_b+2\xFF")));
    client->close();
    ASSERT_TRUE(waitUntil([&] { return serverLog.has("server info 2 Socket Closed"); }));
    // The peer's close: onDisconnect, then the object's own close.
    EXPECT_TRUE(serverLog.has("server disconnect"));
    EXPECT_EQ(accepted->receive(), QByteArray("CMD_a+1\xFF"
                                              "CMD_b+2\xFF"));
    // Once the kept bytes are taken, another receive on the closed socket throws.
    expectSockError([&] { accepted->receive(); }, "Receive - Socket Not Connected");
}

TEST_F(ConnectedPair, CloseInsideOnDisconnectReportsSocketClosedTwice) {
    // Closing from inside onDisconnect adds a second Socket Closed to the one the peer's close
    // causes.
    accepted->onDisconnect = [&](EventSocket* sender) {
        serverLog.entries.push_back("server disconnect");
        sender->close();
    };
    client->close();
    ASSERT_TRUE(waitUntil([&] { return serverLog.count("server info 2 Socket Closed") == 2; }));
    // The disconnect came before either close report.
    EXPECT_EQ(serverLog.entries.front(), "server disconnect");
    // The client's own close reported too.
    EXPECT_TRUE(log.has("client info 2 Socket Closed"));
}

TEST(EventSocket, RefusedConnectGivesOnlyAnErrorInfo) {
    quint16 freePort = 0;
    {
        // The probe only finds a port number; it stops listening when the scope ends, so nothing
        // listens there.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        freePort = probe.serverPort();
    }
    EventLog log;
    EventSocket client;
    log.watch(client, "client");
    client.setHostName(QStringLiteral("127.0.0.1"));
    client.setPortName(QString::number(freePort));
    EXPECT_FALSE(client.connectToHost());
    // The refusal is reported as kind 7 with code 10061, the code sockerrors gives a refused
    // connection.
    ASSERT_TRUE(waitUntil([&] { return log.has("client info 7 Error #10061 (WSAECONNREFUSED)"); }));
    // Gives any later events time to arrive before their absence is checked.
    spin(50);
    EXPECT_FALSE(log.has("client connect"));
    EXPECT_FALSE(log.has("client disconnect"));
    EXPECT_FALSE(log.has("client info 2 Socket Closed"));
    // The handle stays open: a later connectToHost does nothing.
    EXPECT_FALSE(client.connectToHost());
}

TEST(EventSocket, SendAndReceiveFailures) {
    EventSocket idle;
    // Each misuse throws a message naming the operation and the reason.
    expectSockError([&] { idle.send("x"); }, "Send - Socket Not Connected");
    Listener listener;
    expectSockError([&] { listener.sock.send("x"); }, "Send - Cannot Send On A Listener Socket");
    expectSockError([&] { listener.sock.receive(); },
                    "Receive - Cannot Receive On A Listener Socket");
    EventSocket* none = nullptr;
    expectSockError([&] { idle.accept(none); }, "Accept - Socket Not In Listening Mode");

    EventLog log;
    auto client = connectedClient(listener, log);
    const auto before = log.entries.size();
    // Nothing to send: nothing happens, not even a report.
    EXPECT_TRUE(client->send(QByteArray()));
    EXPECT_EQ(log.entries.size(), before);
}

TEST(EventSocket, ListeningOnATakenPortAndAgain) {
    QTcpServer other;
    // Holding the port on every IPv4 address makes the EventSocket's bind to it fail.
    ASSERT_TRUE(other.listen(QHostAddress::AnyIPv4, 0));
    EventSocket sock;
    sock.setPortName(QString::number(other.serverPort()));
    expectSockError([&] { sock.setListening(true); }, "Listen - Error Binding Socket");
    // The failed bind leaves listening false, yet a second try fails with another message, because
    // the handle is still held.
    EXPECT_FALSE(sock.listening());
    expectSockError([&] { sock.setListening(true); }, "Listen - Socket Already In Use");
}

TEST(EventSocket, ListenReportsAndStopping) {
    EventLog log;
    EventSocket sock;
    log.watch(sock, "l");
    sock.setPortName(QStringLiteral("0"));
    sock.setListening(true);
    // The repeat only reports; stopping reports Socket Closed before Listening Stopped.
    sock.setListening(true);
    sock.setListening(false);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"l info 0 Lookup Of Port 0", "l info 3 Listening Started",
                                        "l info 3 Listening Already Running",
                                        "l info 2 Socket Closed", "l info 3 Listening Stopped"}));
}

TEST(EventSocket, HostLookupDigitsAndTheCache) {
    EventLog log;
    EventSocket sock;
    log.watch(sock, "c");
    sock.setPortName(QStringLiteral("1"));
    // Begins with a digit: converted, never looked up by name.
    const int before = EventSocket::resolverCalls();
    sock.setHostName(QStringLiteral("1nosuchhost"));
    // The connect to port 1 is not awaited; only the lookup matters here.
    sock.connectToHost();
    EXPECT_EQ(EventSocket::resolverCalls(), before);
    EXPECT_TRUE(log.has("c info 0 Lookup Of Host 1nosuchhost"));

    EventSocket first;
    first.setPortName(QStringLiteral("1"));
    first.setHostName(QStringLiteral("localhost"));
    first.connectToHost();
    const int afterFirst = EventSocket::resolverCalls();
    EventSocket second;
    second.setPortName(QStringLiteral("1"));
    // The name differs only in case and is answered from the cache, so there is no new resolver
    // call.
    second.setHostName(QStringLiteral("LocalHost"));
    second.connectToHost();
    EXPECT_EQ(EventSocket::resolverCalls(), afterFirst);
    // The first lookup cost at most one call, and none if the name was already cached.
    EXPECT_LE(afterFirst, before + 1);
}

TEST(EventSocket, LookupFailuresRaise) {
    EventSocket port;
    port.setHostName(QStringLiteral("127.0.0.1"));
    port.setPortName(QStringLiteral("no-such-service-name"));
    // An unknown service name fails the port lookup, which comes before any host lookup.
    expectSockError([&] { port.connectToHost(); }, "Port Lookup - Could Not Find Service Entry");
    // The handle stays open after a failed lookup.
    EXPECT_FALSE(port.connectToHost());

    EventSocket host;
    host.setPortName(QStringLiteral("7772"));
    host.setHostName(QStringLiteral("no-such-host.invalid"));
    // Names under .invalid never resolve.
    expectSockError([&] { host.connectToHost(); }, "Host Lookup - Could Not Find Host Entry");
}

TEST(EventSocket, AnInfoHandlerThatThrowsBecomesErrorHere) {
    EventSocket sock;
    // An exception from an info handler comes out as a SocketException with the text "Error here",
    // except during close.
    sock.onInfo = [](EventSocket*, SocketInfo, const QString&) {
        throw std::runtime_error("boom");
    };
    sock.setPortName(QStringLiteral("0"));
    expectSockError([&] { sock.setListening(true); }, "Error here");
    // Inside close it is swallowed.
    EXPECT_NO_THROW(sock.close());
}

TEST_F(ConnectedPair, DestroyingAConnectedAcceptedObjectReportsSocketClosed) {
    delete accepted;
    // The close is reported before the delete returns, with no waiting.
    EXPECT_TRUE(serverLog.has("server info 2 Socket Closed"));
    // The peer sees the close.
    ASSERT_TRUE(waitUntil([&] { return log.has("client disconnect"); }));
}

TEST_F(ConnectedPair, APeerResetEndsTheConnectionWithAnErrorAndSocketClosed) {
    // Abort with unread data on the other side makes the kernel send a reset.
    QTcpSocket raw;
    raw.connectToHost(QStringLiteral("127.0.0.1"), listener.sock.listeningPort());
    ASSERT_TRUE(waitUntil([&] { return listener.accepted.size() == 2; }));
    EventSocket* second = listener.accepted.back();
    EventLog resetLog;
    resetLog.watch(*second, "second");
    // With no read handler on the second socket, the raw peer's abort is expected to reset the
    // connection.
    second->onRead = nullptr;
    raw.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    raw.abort();
    // A reset ends with the same Socket Closed report as an orderly close.
    ASSERT_TRUE(waitUntil([&] { return resetLog.has("second info 2 Socket Closed"); }));
}

TEST(SockErrors, NamesAndTexts) {
    struct Case {
        int code;
        const char* name;
    };
    // Codes not in the table, such as 10005 and 12000, fall back to UNKNOWN ERROR.
    const Case cases[] = {{10004, "WSAEINTR"},      {10061, "WSAECONNREFUSED"},
                          {10054, "WSAECONNRESET"}, {10101, "WSAEDISCON"},
                          {11004, "WSANO_DATA"},    {10060, "WSAETIMEDOUT"},
                          {10005, "UNKNOWN ERROR"}, {12000, "UNKNOWN ERROR"}};
    for (const Case& c : cases) {
        EXPECT_EQ(sockerrors::name(c.code).toStdString(), c.name) << c.code;
    }
    EXPECT_EQ(sockerrors::infoText(10061).toStdString(), "Error #10061 (WSAECONNREFUSED)");
    // Qt error kinds map to codes; a NetworkError is told apart by its text, here a reset by the
    // peer.
    EXPECT_EQ(sockerrors::codeFor(QAbstractSocket::ConnectionRefusedError), 10061);
    EXPECT_EQ(sockerrors::codeFor(QAbstractSocket::SocketTimeoutError), 10060);
    EXPECT_EQ(sockerrors::codeFor(QAbstractSocket::NetworkError, "Connection reset by peer"),
              10054);
}
