// F1 from any of the program's windows opens the help at that window's
// topic.
#include "downloadwindow.h"
#include "gamestartwindow.h"
#include "helppages.h"
#include "helpwindow.h"
#include "hostwindow.h"
#include "joinwindow.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "scoresheetwindow.h"

#include "wait.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class HelpKeys : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts with no settings file, so values saved by an earlier run cannot change
        // what the windows show; TearDown removes whatever this test wrote.
        QFile::remove(chat.settingsPath());
        windows.help = new HelpWindow(&chat);
        windows.gameStart = new GameStartWindow(&chat);
        windows.download = new DownloadWindow(&chat);
        chat.attach(windows);
        chat.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chat));
    }
    void TearDown() override { QFile::remove(chat.settingsPath()); }

    // F1 in `window` (shown and active), and the help's caption after it.
    QString helpAfterF1In(QWidget* window) {
        windows.help->hide();
        // Setting the caption to the License topic, which no case expects, means a matching
        // caption can only come from the F1 press and never from an earlier case.
        windows.help->showTopic(helptopic::kLicense);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(waitUntil([window] { return window->isActiveWindow(); })) << "not active";
        // The key goes to the widget holding focus, as a real key press would, and to the window
        // itself only when nothing in it has focus.
        QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
        QTest::keyClick(target, Qt::Key_F1);
        // A missing help window gives a readable caption, so the failure shows in the EXPECT_EQ
        // message instead of an old caption being compared.
        if (!waitUntil([this] { return windows.help->isVisible(); })) {
            return QStringLiteral("(no help)");
        }
        return windows.help->captionLabel->text();
    }

    // Built as a member before SetUp runs, so settingsPath() is already known when SetUp removes
    // the file.
    MainWindow chat{QStringList{"Tester", "127.0.0.1"}};
    MainWindow::Windows windows;
};

} // namespace

TEST_F(HelpKeys, F1OpensTheTopicOfTheWindowItCameFrom) {
    HostWindow host(&chat);
    const struct {
        QWidget* window;
        const char* caption;
    } cases[] = {
        {&chat, "Game Play"},
        {&host, "Connecting"},
        {windows.download, "The Lobby"},
        {windows.gameStart, "Game Play"},
        {chat.table().scoreSheetWindow(), "Scoring"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(helpAfterF1In(c.window), QLatin1String(c.caption))
            << c.window->metaObject()->className();
        // Hidden after its case so the next window in the list can become the active one.
        c.window->hide();
    }
    // The menu item answers for the window in front.
    windows.help->hide();
    // With the main window made active, the menu item picks that window's topic, as F1 in it does.
    QApplication::setActiveWindow(&chat);
    windows.help->showTopic(helptopic::kLicense);
    chat.menus().contentsAction->trigger();
    EXPECT_EQ(windows.help->captionLabel->text(), QStringLiteral("Game Play"));
}
