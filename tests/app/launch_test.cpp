// The real `hearts` program in each launch mode, on the offscreen platform:
// what it listens on, what it connects to and what it sends.
#include "mainwindow.h"
#include "singleinstance.h"

#include "rawclient.h"
#include "serverprocess.h"
#include "wait.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString heartsBinary() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/hearts");
}

// The ports of one test: free ones, never the game's fixed ports.
struct Ports {
    quint16 table = freePort();
    quint16 lobby = freePort();
};

// One started copy of the program, ended when the test ends.
class Program {
public:
    explicit Program(const QStringList& params, const Ports& ports,
                     const QString& instance = QString()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HEARTS_PORT"), QString::number(ports.table));
        env.insert(QStringLiteral("HEARTS_LOBBY_PORT"), QString::number(ports.lobby));
        env.insert(QStringLiteral("HEARTS_ANNOUNCE_PORT"), QString::number(freePort()));
        env.insert(QStringLiteral("HEARTS_INSTANCE"),
                   instance.isEmpty() ? QUuid::createUuid().toString(QUuid::Id128) : instance);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(qEnvironmentVariableIsSet("HEARTS_STARTUP_STAMP")
                                          ? QProcess::SeparateChannels
                                          : QProcess::ForwardedErrorChannel);
        process.start(heartsBinary(), params);
        EXPECT_TRUE(process.waitForStarted(5000));
    }
    ~Program() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    bool ended(int timeoutMs = 5000) {
        return waitUntil([this] { return process.state() == QProcess::NotRunning; }, timeoutMs);
    }
    // Waits for a HEARTS_STARTUP_STAMP line ("table painted", "hand dealt").
    bool stamped(const char* what) {
        return waitUntil(
            [&] {
                m_said += process.readAllStandardError();
                return m_said.contains(what);
            },
            20000);
    }
    QProcess process;

private:
    QByteArray m_said;
};

// Connects to the program's host as a second player; answers the messages
// up to the list of players already there.
std::unique_ptr<RawClient> joinAsSecond(quint16 port, const std::string& expectedFirst) {
    auto client = std::make_unique<RawClient>();
    if (!waitUntil(
            [&] {
                client = std::make_unique<RawClient>();
                return client->connectTo(port, 200) &&
                       !client->waitFor("CMD_sendlogininfo+", 300).empty();
            },
            10000)) {
        ADD_FAILURE() << "nobody hosts on " << port;
        return client;
    }
    client->send("CMD_logininfo+2+1.0.9+Tester");
    EXPECT_EQ(client->waitFor("CMD_existingplayers+"), expectedFirst);
    return client;
}

struct FakeHost {
    QTcpServer server;
    QTcpSocket* peer = nullptr;
    explicit FakeHost(quint16 port) { EXPECT_TRUE(server.listen(QHostAddress::AnyIPv4, port)); }
    bool waitForPeer(int timeoutMs = 10000) {
        return waitUntil(
            [this] {
                if (peer == nullptr && server.hasPendingConnections()) {
                    peer = server.nextPendingConnection();
                }
                return peer != nullptr;
            },
            timeoutMs);
    }
};

} // namespace

TEST(Launch, NoParametersHostsASoloGameWithTheOwnClientAsYou) {
    const Ports ports;
    qputenv("HEARTS_STARTUP_STAMP", "1");
    Program hearts({}, ports);
    qunsetenv("HEARTS_STARTUP_STAMP");
    // The table numbers connections as they come: the second player joins
    // once the own client has its hand, so it cannot be the first to come.
    ASSERT_TRUE(hearts.stamped("hand dealt"));
    auto second = joinAsSecond(ports.table, "CMD_existingplayers+1+You");
    EXPECT_EQ(hearts.process.state(), QProcess::Running);
}

TEST(Launch, ThreeParametersWithTrueHostAndOpenTheLobbyLink) {
    const Ports ports;
    FakeHost lobby(ports.lobby);
    Program hearts({"Host", "10.255.255.1", "true"}, ports);
    // The program opens its own client's connection before the lobby link,
    // so once the lobby hears from it the second player comes after it.
    ASSERT_TRUE(lobby.waitForPeer());
    // The own client went to 127.0.0.1, not to the address given.
    auto second = joinAsSecond(ports.table, "CMD_existingplayers+1+Host");
    spin(100);
    EXPECT_EQ(lobby.peer->bytesAvailable(), 0);
}

TEST(Launch, AnyOtherThirdParameterJoinsAndTheWindowOutlivesTheHost) {
    for (const char* role : {"false", "True", "1"}) {
        SCOPED_TRACE(role);
        const Ports ports;
        FakeHost host(ports.table);
        FakeHost lobby(ports.lobby);
        Program hearts({"Guest", "127.0.0.1", role}, ports);
        ASSERT_TRUE(host.waitForPeer());
        host.peer->write("CMD_sendlogininfo+3\xFF");
        QByteArray login;
        ASSERT_TRUE(waitUntil([&] {
            login += host.peer->readAll();
            return login.count('\xFF') >= 2;
        }));
        // The login, then what this copy understands (a host before it
        // passes that over).
        EXPECT_EQ(login, QByteArray("CMD_logininfo+3+1.0.9+Guest\xFF"
                                    "CMD_features+3+claim,roundseen,deals,turns,link\xFF"));
        ASSERT_TRUE(lobby.waitForPeer());
        // The host goes away: the window stays for the player to read.
        host.peer->close();
        EXPECT_FALSE(hearts.ended(1000));
    }
}

TEST(Launch, TwoParametersConnectNothing) {
    const Ports ports;
    FakeHost host(ports.table);
    qputenv("HEARTS_STARTUP_STAMP", "1");
    Program hearts({"Guest", "127.0.0.1"}, ports);
    qunsetenv("HEARTS_STARTUP_STAMP");
    // The launch follows the table's first paint: once that is there, a
    // connection would come at once.
    ASSERT_TRUE(hearts.stamped("table painted"));
    spin(MainWindow::kLaunchAtTheLatestMs + 200);
    EXPECT_FALSE(host.server.hasPendingConnections());
    EXPECT_EQ(hearts.process.state(), QProcess::Running);
}

namespace {

// The single-instance key of a copy started with HEARTS_INSTANCE set.
QString instanceKey(const QString& instance) {
    qputenv("HEARTS_INSTANCE", instance.toUtf8());
    const QString key = SingleInstance::keyForThisUser();
    qunsetenv("HEARTS_INSTANCE");
    return key;
}

} // namespace

TEST(Launch, ASecondStartWithALinkHandsTheInvitationToTheFirst) {
    const QString instance = QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance first(instanceKey(instance));
    ASSERT_TRUE(first.claim());
    QSignalSpy activation(&first, &SingleInstance::activationRequested);
    QSignalSpy invited(&first, &SingleInstance::invitationReceived);
    const QString link = QStringLiteral("hearts://[2001:db8::1]:7772/?table=Ann%27s%20table");
    Program second({link}, Ports{}, instance);
    ASSERT_TRUE(second.ended());
    EXPECT_EQ(second.process.exitCode(), 0);
    ASSERT_TRUE(waitUntil([&] { return invited.count() == 1; }));
    EXPECT_EQ(invited.at(0).at(0).toString(), link);
    EXPECT_EQ(activation.count(), 1);
}

TEST(Launch, ASecondStartBringsTheFirstForwardAndEnds) {
    const QString instance = QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance first(instanceKey(instance));
    ASSERT_TRUE(first.claim());
    QSignalSpy activation(&first, &SingleInstance::activationRequested);
    Program second({"Guest", "127.0.0.1"}, Ports{}, instance);
    ASSERT_TRUE(second.ended());
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_TRUE(waitUntil([&] { return activation.count() == 1; }));
    // It says what it did, and how to run two copies.
    const QString said = QString::fromUtf8(second.process.readAllStandardOutput());
    EXPECT_TRUE(said.contains(QStringLiteral("already running"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("HEARTS_INSTANCE="))) << said.toStdString();
}

TEST(LaunchCommandLine, HelpAndVersionPrintAndEndWithoutADisplay) {
    struct Case {
        QStringList arguments;
        const char* starts;
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("--help")}, "Usage: hearts"},
        {{QStringLiteral("-h")}, "Usage: hearts"},
        {{QStringLiteral("Ann"), QStringLiteral("--help")}, "Usage: hearts"},
        {{QStringLiteral("--version")}, "hearts "},
    };
    for (const Case& c : cases) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(env);
        program.start(heartsBinary(), c.arguments);
        const std::string what = c.arguments.join(QLatin1Char(' ')).toStdString();
        ASSERT_TRUE(program.waitForFinished(20000)) << what << ": still running";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << what;
        EXPECT_EQ(program.exitCode(), 0) << what;
        const QString printed = QString::fromLocal8Bit(program.readAllStandardOutput());
        EXPECT_TRUE(printed.startsWith(QLatin1String(c.starts)))
            << what << ": " << printed.toStdString();
    }
}
