// The one rule of every side window (Last Trick, the Score Sheet, Help and
// the lobby window), on this test's screen: beside the main window where the
// screen has room, on either side; else over the table where it covers least
// of the game, and never over the trick or my hand.
#include "board.h"
#include "clienttable.h"
#include "downloadwindow.h"
#include "helpwindow.h"
#include "lasttrickwindow.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "scoresheetwindow.h"

#include "wait.h"

#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace {

std::string text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

} // namespace

TEST(SideWindowRule, BesideWhereThereIsRoomElseOffThePlay) {
    MainWindow chat{QStringList{"Tester", "127.0.0.1"}};
    MainWindow::Windows windows = chat.makeSideWindows();
    chat.attach(windows);
    chat.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chat));
    for (const char* line :
         {"CMD_sendlogininfo+1", "CMD_newplayerinfo+1+Me", "CMD_existingplayers+2+Bob",
          "CMD_startgame+Me+100+0+", "CMD_startround+1+",
          "CMD_mycards+1+1+1+2+14+3+37+4+40+5+3+6+4+7+5+8+6+9+7+10+8+11+9+12+10+13+11",
          "CMD_nextplayer+3+0+", "CMD_heplayed+3+2+12+", "CMD_nextplayer+4+1+"}) {
        chat.state().apply(line);
    }
    const QRect work = chat.screen()->availableGeometry();
    struct Placement {
        const char* name;
        QRect bounds;
    };
    const Placement placements[] = {
        {"filling the screen", work},
        {"at the screen's left, three fifths wide",
         QRect(work.topLeft(), QSize(work.width() * 3 / 5, work.height() * 4 / 5))},
        {"at the screen's right, three fifths wide",
         QRect(QPoint(work.right() + 1 - work.width() * 3 / 5, work.top()),
               QSize(work.width() * 3 / 5, work.height() * 4 / 5))},
    };
    struct Side {
        const char* name;
        QWidget* window;
        std::function<void()> open;
    };
    const std::vector<Side> sides = {
        {"Last Trick", chat.table().lastTrickWindow(),
         [&] { chat.menus().lastTrickAction->trigger(); }},
        {"Score Sheet", chat.table().scoreSheetWindow(),
         [&] { chat.menus().scoreSheetAction->trigger(); }},
        {"Help", windows.help, [&] { chat.menus().contentsAction->trigger(); }},
        {"the lobby window", windows.download, [&] { chat.showDownloadWindow(); }},
    };
    // Where no place on the screen leaves the trick and the hand free (a
    // large window on a small screen), the window must lie over them.
    int coveringThePlay = 0;
    for (const Placement& placement : placements) {
        for (const bool chatShown : {true, false}) {
            chat.showNormal();
            chat.setBounds(placement.bounds);
            chat.setChatShown(chatShown);
            QCoreApplication::processEvents();
            const QRect main = chat.frameGeometry();
            for (const Side& side : sides) {
                SCOPED_TRACE(std::string(side.name) + ", the window " + placement.name +
                             (chatShown ? ", the chat shown" : ", the chat folded"));
                side.open();
                ASSERT_TRUE(waitUntil([&] { return side.window->isVisible(); }));
                const QRect at = side.window->frameGeometry();
                EXPECT_TRUE(work.contains(at)) << "on the screen: " << text(at);
                const QSize size = at.size();
                const bool room =
                    main.right() + MainWindow::kWindowGap + size.width() <= work.right() ||
                    main.left() - MainWindow::kWindowGap - size.width() >= work.left();
                std::vector<QRect> play;
                for (const QRect& area : chat.board().playAreas()) {
                    play.emplace_back(chat.board().mapToGlobal(area.topLeft()), area.size());
                }
                const auto overPlay = [&](const QRect& window) {
                    return std::any_of(play.begin(), play.end(),
                                       [&](const QRect& area) { return window.intersects(area); });
                };
                // Is there a place on the screen off the trick and the hand?
                bool offPlay = false;
                for (int y = work.top(); !offPlay && y + size.height() <= work.bottom() + 1;
                     y += 4) {
                    for (int x = work.left(); !offPlay && x + size.width() <= work.right() + 1;
                         x += 4) {
                        offPlay = !overPlay(QRect(QPoint(x, y), size));
                    }
                }
                if (room) {
                    EXPECT_FALSE(at.intersects(main)) << "beside: " << text(at);
                } else if (offPlay) {
                    EXPECT_FALSE(overPlay(at)) << text(at) << " over the trick or the hand";
                } else {
                    ++coveringThePlay;
                }
                side.window->hide();
            }
        }
    }
    // The lobby window, open beside a smaller window, follows when the main
    // window grows over the screen: off the trick and the hand.
    chat.setBounds(placements[1].bounds);
    chat.setChatShown(true);
    chat.showDownloadWindow();
    ASSERT_TRUE(waitUntil([&] { return windows.download->isVisible(); }));
    chat.setBounds(work);
    QCoreApplication::processEvents();
    const QRect lobby = windows.download->frameGeometry();
    for (const QRect& area : chat.board().playAreas()) {
        const QRect play(chat.board().mapToGlobal(area.topLeft()), area.size());
        EXPECT_FALSE(lobby.intersects(play))
            << "the lobby window at " << text(lobby) << " over the play at " << text(play);
    }
    if (work.width() >= 1920) {
        EXPECT_EQ(coveringThePlay, 0) << "a full-HD screen has room for every side window";
    }
}
