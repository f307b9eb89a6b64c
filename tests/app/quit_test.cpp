// Leaving the program: a game in progress or a table with guests ends
// only on the player's word, whichever way the program is closed.
#include "fastsolo.h"
#include "launcher.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "quitquestion.h"
#include "tableserver.h"

#include "wait.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Answers the quit question, once it shows, with the button of that text;
// counts the questions asked.
class QuitAnswer {
public:
    explicit QuitAnswer(const QString& button) : m_button(button) {
        // Polls every 10 ms, because the question only shows after trigger() is called and the
        // test code does not run again until trigger() returns.
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Other modal boxes are left alone; only the box named quitQuestion is answered.
            if (box == nullptr || box->objectName() != QLatin1String("quitQuestion")) {
                return;
            }
            // Counted on every tick that finds the question, before the click that closes it.
            ++asked;
            question = box->text();
            for (QAbstractButton* shown : box->buttons()) {
                if (shown->text() == m_button) {
                    shown->click();
                }
            }
        });
        m_timer.start();
    }
    int asked = 0;
    QString question;

private:
    QString m_button;
    QTimer m_timer;
};

} // namespace

TEST(QuitQuestion, AsksWhereAGameOrGuestsWouldBeLeft) {
    using Table = QuitSituation::Table;
    struct Case {
        const char* name;
        QuitSituation situation;
        // An empty string means no question is asked for that situation.
        const char* question; // empty: none
    };
    const Case cases[] = {
        {"no table", {Table::None, false, 0}, ""},
        {"a solo table before its game", {Table::Solo, false, 0}, ""},
        {"a solo game (kept for the next start)", {Table::Solo, true, 0}, ""},
        {"a hosted table alone", {Table::Hosting, false, 0}, ""},
        {"a hosted game alone (kept)", {Table::Hosting, true, 0}, ""},
        {"a hosted table with a guest",
         {Table::Hosting, false, 1},
         "Quit Hearts? Your table closes and its 1 guest leaves it."},
        {"a hosted game with guests",
         {Table::Hosting, true, 2},
         "Quit Hearts? Your table closes and its 2 guests leave it in the middle of the game."},
        {"a joined table between games", {Table::Joined, false, 0}, ""},
        {"a joined game",
         {Table::Joined, true, 0},
         "Quit Hearts? You leave the game in progress and a computer player takes your seat."},
    };
    for (const Case& c : cases) {
        // quitQuestion() is checked on its own, with no window, so every situation can be given
        // directly.
        EXPECT_EQ(quitQuestion(c.situation).toStdString(), c.question) << c.name;
    }
}

// A solo game is kept for the next start: Ctrl+Q asks nothing and closes.
TEST(QuitQuestion, CtrlQInASoloGameClosesAtOnceAndKeepsTheGame) {
    MainWindow chat{QStringList{}};
    MainWindow::Windows windows;
    // attachFastSolo() sets up the windows so the solo game starts at once.
    attachFastSolo(chat, windows);
    chat.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chat));
    ASSERT_TRUE(waitUntil([&] { return chat.state().game().gameRunning(); }));
    EXPECT_EQ(chat.quitSituation().table, QuitSituation::Table::Solo);
    QuitAnswer answer(QStringLiteral("&Keep Playing"));
    chat.menus().exitAction->trigger();
    // No question was found on any tick, so the exit happened without asking.
    EXPECT_EQ(answer.asked, 0);
    EXPECT_FALSE(chat.isVisible());
    // Closing kept the game on disk: the file is named and exists.
    EXPECT_FALSE(windows.server->keptGameFile().isEmpty());
    EXPECT_TRUE(QFile::exists(windows.server->keptGameFile()));
}
