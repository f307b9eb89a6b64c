// The main window in this process: the loading lines, a host that cannot
// be reached, a full table, the host leaving, and a solo game whose port is
// taken. Every port is a free one, never the game's fixed port.
#include "launcher.h"
#include "mainwindow.h"
#include "serverprocess.h"
#include "tableserver.h"
#include "tablestate.h"

#include "rawclient.h"
#include "wait.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Ports of this test: the table's and the lobby's, both free.
Launcher::Ports freePorts() {
    // Every port, the announce port included, comes from freePort(), so no test binds the game's
    // fixed ports or collides with another test.
    Launcher::Ports ports;
    ports.table = freePort();
    ports.lobby = freePort();
    ports.announce = freePort();
    return ports;
}

// A message box of the window with this text, answered with the button.
bool answerBox(MainWindow& chat, const QString& text, const QString& button = QString()) {
    // Polls until a visible box of this window shows exactly this text, then clicks a button;
    // false if no such box appears within the wait.
    return waitUntil([&] {
        for (auto* box : chat.findChildren<QMessageBox*>()) {
            if (box->isVisible() && box->text() == text) {
                for (QAbstractButton* b : box->buttons()) {
                    // An empty button name means any button: the first in buttons() order is
                    // clicked.
                    if (button.isEmpty() || b->text() == button) {
                        b->click();
                        return true;
                    }
                }
            }
        }
        return false;
    });
}

} // namespace

TEST(MainWindowStart, SoloShowsTheLoadingLineAndLogsInAsYou) {
    MainWindow chat({});
    MainWindow::Windows windows;
    windows.server = new TableServer(&chat);
    chat.attach(windows);
    chat.launcher().setPorts(freePorts());
    chat.show();
    // Waits for the connection before reading the chat, so the loading line is already written.
    ASSERT_TRUE(waitUntil([&] { return chat.state().people().connected(); }));
    EXPECT_TRUE(chat.chatText().startsWith(QStringLiteral(" Loading solo game\u2026")))
        << chat.chatText().toStdString();
    // The program's own client takes seat 1 at its own solo table.
    EXPECT_EQ(chat.state().people().mySeat(), 1);
    EXPECT_TRUE(chat.hostFlag());
    // Dealt at once: no step between the start and a hand.
    ASSERT_TRUE(waitUntil([&] { return chat.state().hand().count() == 13; }));
    EXPECT_FALSE(chat.startButton()->isVisible());
    EXPECT_TRUE(chat.startGameAction()->isEnabled());
    EXPECT_EQ(chat.windowTitle(), QStringLiteral("Hearts"));
    // The table port given is free, so the launcher keeps it and does not move to another.
    EXPECT_EQ(chat.launcher().port(), chat.launcher().ports().table);
}

// A main window with a host whose table port another program holds.
struct TakenTablePort {
    TakenTablePort() {
        // Port 0 lets the system choose a free port; that port is then handed to the launcher as
        // the table port, so the table server finds it taken.
        EXPECT_TRUE(other.listen(QHostAddress::AnyIPv4, 0));
        windows.server = new TableServer(&chat);
        chat.attach(windows);
        Launcher::Ports ports = freePorts();
        ports.table = other.serverPort();
        chat.launcher().setPorts(ports);
    }
    QTcpServer other;
    MainWindow chat{{}};
    MainWindow::Windows windows;
};

TEST(MainWindowStart, ASoloGameWhosePortIsTakenPlaysOnAnother) {
    TakenTablePort taken;
    MainWindow& chat = taken.chat;
    chat.show();
    // The own client still logs in as You, which needs a table server listening somewhere.
    ASSERT_TRUE(waitUntil([&] { return chat.state().people().seatName(1) == "You"; }));
    // The launcher moved off the taken port, and the server listens on the port the launcher
    // reports.
    EXPECT_NE(chat.launcher().port(), taken.other.serverPort());
    EXPECT_EQ(taken.windows.server->listeningPort(), chat.launcher().port());
    EXPECT_FALSE(chat.chatText().contains(QStringLiteral("Error")));
}

TEST(MainWindowStart, HostingOnATakenPortSaysWhatToDo) {
    TakenTablePort taken;
    MainWindow& chat = taken.chat;
    // Hosting, unlike the solo start, does not move to another port: host() fails and the message
    // names the taken port.
    EXPECT_FALSE(chat.launcher().host(QStringLiteral("Ann"), QStringLiteral("Ann's table")));
    const QString text =
        QStringLiteral(
            "Port %1 is in use by another program, so this table cannot be hosted. Close the other "
            "program (or the other copy of Hearts) and host again, or start Hearts with "
            "HEARTS_PORT "
            "set to another port.")
            .arg(taken.other.serverPort());
    EXPECT_TRUE(answerBox(chat, text));
    // After the failure neither the host flag nor the server's listening state is left set.
    EXPECT_FALSE(chat.hostFlag());
    EXPECT_FALSE(taken.windows.server->listening());
}

TEST(MainWindowStart, AnUnreachableHostOffersRetryAndAnotherTable) {
    // Three parameters with "false" as the third join the given address instead of hosting.
    MainWindow chat({"Guest", "127.0.0.1", "false"});
    const Launcher::Ports ports = freePorts();
    chat.launcher().setPorts(ports);
    chat.show();
    // Nothing listens on ports.table yet, so the connection is refused and the message names that
    // port.
    const QString failed =
        QStringLiteral("Could not connect to 127.0.0.1, port %1: nothing there takes the "
                       "connection (refused).")
            .arg(ports.table);
    ASSERT_TRUE(waitUntil([&] { return chat.chatText().contains(failed); }))
        << chat.chatText().toStdString();
    EXPECT_TRUE(chat.chatText().startsWith(QStringLiteral(" Loading multi-player game\u2026")));
    EXPECT_FALSE(chat.startButton()->isVisible());
    EXPECT_TRUE(chat.isVisible());
    // A host comes up; Retry reaches it.
    QTcpServer host;
    // The listener is bound on the same port after the failure, so only the Retry can produce the
    // connection checked below.
    ASSERT_TRUE(host.listen(QHostAddress::AnyIPv4, ports.table));
    ASSERT_TRUE(answerBox(chat, failed, QStringLiteral("&Retry")));
    EXPECT_TRUE(waitUntil([&] { return host.hasPendingConnections(); }));
}

TEST(MainWindowStart, AFailedJoinKeepsTheSoloGameAndGoesBackToIt) {
    MainWindow chat({});
    MainWindow::Windows windows;
    windows.server = new TableServer(&chat);
    chat.attach(windows);
    const Launcher::Ports ports = freePorts();
    chat.launcher().setPorts(ports);
    chat.show();
    ASSERT_TRUE(waitUntil([&] { return chat.state().hand().count() == 13; }));
    // The held cards are kept to prove that Back returns to the same deal and not to a new one.
    const hearts::CardMask dealt = chat.state().hand().cards().held();
    // To a port where nothing listens: the solo game waits meanwhile.
    chat.launcher().join(QStringLiteral("Me"), QStringLiteral("127.0.0.1"), freePort());
    // While the join is tried the solo game waits and its server keeps listening, which is what
    // lets Back resume it.
    EXPECT_TRUE(chat.launcher().soloWaiting());
    EXPECT_TRUE(windows.server->listening());
    QMessageBox* failed = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto* box : chat.findChildren<QMessageBox*>()) {
            // Found by object name rather than by text, since the text carries the port that was
            // tried.
            if (box->isVisible() && box->objectName() == QLatin1String("connectFailed")) {
                failed = box;
            }
        }
        return failed != nullptr;
    }));
    EXPECT_TRUE(failed->text().contains(QLatin1String("(refused)")))
        << failed->text().toStdString();
    QStringList buttons;
    for (QAbstractButton* button : failed->buttons()) {
        buttons.append(button->text());
    }
    // Sorted so the check does not depend on the order in which the box lays out its buttons.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"&Back to a Solo Game", "&Join Another Table…", "&Retry"}));
    // Back: the same game, the same hand, my seat again.
    for (QAbstractButton* button : failed->buttons()) {
        if (button->text() == QLatin1String("&Back to a Solo Game")) {
            button->click();
        }
    }
    ASSERT_TRUE(waitUntil([&] { return chat.state().hand().count() == 13; }));
    EXPECT_EQ(chat.state().hand().cards().held(), dealt);
    EXPECT_EQ(chat.state().people().mySeat(), 1);
    EXPECT_EQ(chat.launcher().mode(), Launcher::Mode::Solo);
    EXPECT_TRUE(chat.startGameAction()->isEnabled());
}

TEST(MainWindowStart, AFullTableSaysSoAndCloses) {
    MainWindow chat({"Guest", "127.0.0.1", "false"});
    const Launcher::Ports ports = freePorts();
    QTcpServer host;
    ASSERT_TRUE(host.listen(QHostAddress::AnyIPv4, ports.table));
    chat.launcher().setPorts(ports);
    chat.show();
    ASSERT_TRUE(waitUntil([&] { return host.hasPendingConnections(); }));
    QTcpSocket* peer = host.nextPendingConnection();
    // The 0xFF byte ends each message on the wire, as in the other messages these tests write.
    peer->write("CMD_full+\xFF");
    peer->flush();
    ASSERT_TRUE(answerBox(chat, QStringLiteral("Game is full")));
    // Answering the box closes the window, so the test waits for it to hide.
    EXPECT_TRUE(waitUntil([&] { return !chat.isVisible(); }));
}

TEST(MainWindowStart, WhenTheHostLeavesTheWindowStaysWithTheChat) {
    // A real host in another process; this window joins it.
    ServerProcess server({"--no-announce"});
    MainWindow chat({"Guest", "127.0.0.1", "false"});
    Launcher::Ports ports = freePorts();
    ports.table = server.port;
    chat.launcher().setPorts(ports);
    chat.show();
    ASSERT_TRUE(waitUntil([&] { return chat.state().people().seatName(1) == "Guest"; }, 10000));
    // Killed rather than asked to stop, so the client sees only the connection ending.
    server.process.kill();
    const QString gone = QStringLiteral("The host has closed the table.");
    ASSERT_TRUE(waitUntil([&] { return chat.chatText().contains(gone); }));
    // Spinning for a while shows that the window stays open, not just that it has not closed yet.
    spin(200);
    EXPECT_TRUE(chat.isVisible());
    EXPECT_EQ(chat.state().game().statusText(), gone.toStdString());
    EXPECT_FALSE(chat.state().people().connected());
    // The chat keeps its earlier lines; the host leaving does not clear them.
    EXPECT_TRUE(chat.chatText().contains(QStringLiteral("You are connected.")));
}
