// A copy of this version whose path to the table breaks, as when a home
// router gives it a new mapping: its old connection stays open at the host
// but carries nothing more. Over real sockets, through a relay that can cut
// the path: the copy tells its player the table cannot be reached, connects
// again by itself, and its token gives it its own seat and cards back; the
// host's player is told the seat is quiet meanwhile.
#include "clientconnection.h"
#include "linkkeeper.h"
#include "tableserver.h"
#include "tablestate.h"

#include "rawclient.h"
#include "wait.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Forwards every connection made to it to the table, until cut: then the
// connections it holds carry nothing and new ones are refused, until it
// listens again on the same port.
class Relay : public QObject {
public:
    explicit Relay(quint16 table) : m_table(table) {
        connect(&m_listener, &QTcpServer::newConnection, this, &Relay::accept);
        EXPECT_TRUE(m_listener.listen(QHostAddress::LocalHost));
        m_port = m_listener.serverPort();
    }
    quint16 port() const { return m_port; }
    void cut() {
        m_open = false;
        m_listener.close();
    }
    // Listening again: the paths made before the cut stay dead.
    void restore() {
        for (auto& path : m_paths) {
            *path = false;
        }
        m_open = true;
        EXPECT_TRUE(m_listener.listen(QHostAddress::LocalHost, m_port));
    }

private:
    void accept() {
        while (QTcpSocket* near = m_listener.nextPendingConnection()) {
            auto* far = new QTcpSocket(near);
            far->connectToHost(QHostAddress::LocalHost, m_table);
            // A path once cut stays dead, as a dropped mapping does.
            auto open = std::make_shared<bool>(true);
            m_paths.push_back(open);
            auto pass = [this, open](QTcpSocket* from, QTcpSocket* to) {
                const QByteArray bytes = from->readAll();
                if (m_open && *open) {
                    to->write(bytes);
                }
            };
            connect(near, &QTcpSocket::readyRead, near, [=] { pass(near, far); });
            connect(far, &QTcpSocket::readyRead, near, [=] { pass(far, near); });
            connect(far, &QTcpSocket::connected, near, [=] { pass(near, far); });
        }
    }

    quint16 m_table;
    quint16 m_port = 0;
    QTcpServer m_listener;
    bool m_open = true;
    std::vector<std::shared_ptr<bool>> m_paths;
};

// The copy's table, its messages sent on its connection.
struct Copy : TableEvents {
    Copy() {
        state.setEvents(this);
        state.people().setPlayerName("Bob");
        for (const protocol::Command command : TableState::handledCommands()) {
            connection.addRoute(command, state.handlerOf(command));
        }
    }
    void send(const std::string& line) override { connection.send(line); }
    ClientConnection connection;
    TableState state;
    LinkKeeper keeper{connection, state};
};

} // namespace

TEST(LinkKeeper, ACopyCutOffFindsItsOwnSeatAgainByItsToken) {
    TableServer::Options options;
    options.port = QStringLiteral("0");
    options.headless = true;
    options.receiveTickMs = 1;
    TableServer server(options);
    server.botSpeed = [] { return 600000; }; // the computers wait: the game stands
    QStringList log;
    server.onLog = [&](const QString& line) { log << line; };
    server.startListening();
    Relay relay(server.listeningPort());

    RawClient host;
    ASSERT_TRUE(host.connectTo(server.listeningPort()));
    ASSERT_EQ(host.waitFor("CMD_sendlogininfo+"), "CMD_sendlogininfo+1");
    host.send("CMD_logininfo+1+1.0.9+Host");
    host.send("CMD_features+1+link");
    Copy bob;
    bob.connection.connectTo(QStringLiteral("127.0.0.1"), QString::number(relay.port()));
    ASSERT_TRUE(waitUntil([&] { return !bob.state.people().rejoinToken().empty(); }));
    EXPECT_EQ(bob.state.people().mySeat(), 2);
    host.send("CMD_startgame+Host+100+0+");
    host.send("CMD_justwatch+1+1");
    ASSERT_TRUE(waitUntil([&] { return bob.state.hand().cards().count() == 13; }));
    const hearts::CardMask dealt = bob.state.hand().cards().held();

    relay.cut();
    ASSERT_TRUE(waitUntil([&] { return bob.keeper.link() == LinkKeeper::Link::Quiet; }, 6000));
    EXPECT_TRUE(bob.keeper.text().startsWith(QStringLiteral("The table cannot be reached")))
        << bob.keeper.text().toStdString();
    EXPECT_FALSE(host.waitFor("CMD_quiet+2+", 3000).empty()) << "the host's player is told";
    ASSERT_TRUE(
        waitUntil([&] { return bob.keeper.link() == LinkKeeper::Link::Reconnecting; }, 6000));
    spin(1500); // tries while the path is cut fail, and it tries again
    relay.restore();
    ASSERT_TRUE(waitUntil([&] { return bob.keeper.link() == LinkKeeper::Link::Fine; }, 6000));
    ASSERT_TRUE(waitUntil([&] { return bob.state.hand().cards().count() == 13; }));
    EXPECT_EQ(bob.state.people().mySeat(), 2);
    EXPECT_EQ(bob.state.people().seat(2).name, "Bob");
    EXPECT_EQ(bob.state.hand().cards().held(), dealt) << "his own cards";
    EXPECT_TRUE(log.join('\n').contains(QStringLiteral("replaced by connection")))
        << log.join('\n').toStdString();
    EXPECT_FALSE(log.join('\n').contains(QStringLiteral("Bob (2)")));
    EXPECT_TRUE(waitUntil([&] {
        host.pump();
        return host.with("CMD_newplayerinfo+2+Bob").size() == 2;
    })) << "Bob is back, once";
}
