// The main window as a player meets it: the table grows with the window,
// the keyboard moves between the hand and the chat, the menus answer their
// keys, and the side windows show the model.
#include "announcer.h"
#include "board.h"
#include "boardlayout.h"
#include "cardpictures.h"
#include "chatpanel.h"
#include "handcard.h"
#include "lasttrickwindow.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "players.h"
#include "scoresheetwindow.h"
#include "seatitem.h"
#include "strong.h"
#include "tablearea.h"

#include "wait.h"

#include <QAccessible>
#include <QApplication>

#include <QFile>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <cmath>

#include <gtest/gtest.h>

namespace {

// A main window that never connects (two parameters), fed host lines by hand.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        QFile::remove(chat.settingsPath());
        chat.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chat));
        chat.activateWindow();
        ASSERT_TRUE(waitUntil([&] { return chat.isActiveWindow(); }));
    }
    void TearDown() override { QFile::remove(chat.settingsPath()); }

    void host(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines) {
            chat.state().apply(line);
        }
    }
    void dealAndPlay() {
        host({"CMD_sendlogininfo+1", "CMD_newplayerinfo+1+Me", "CMD_startgame+Me+100+0+",
              "CMD_startround+1+", "CMD_mycards+1+1+1+2+14+3+37+4+40", "CMD_nextplayer+1+0+"});
    }
    HandCard* focusedCard() { return dynamic_cast<HandCard*>(QApplication::focusWidget()); }

    MainWindow chat{QStringList{"Tester", "127.0.0.1"}};
};

} // namespace

TEST_F(Window, TheTableGrowsWithTheWindowAndTakesTheWidthTheChatLeaves) {
    dealAndPlay();
    // At its smallest, the table at its own size beside the chat.
    const int bars = chat.menuBar()->height() + chat.toolbar()->height();
    chat.resize(TableArea::kClientWidth, TableArea::kClientHeight + bars);
    chat.setChatShown(true);
    ASSERT_TRUE(waitUntil([&] { return chat.tableArea().width() == TableArea::kClientWidth; }));
    EXPECT_EQ(chat.chat().x(), TableArea::kClientWidth - TableArea::kChatMinWidth);
    // Larger: the table fills the height, the chat keeps its share, and the
    // table takes the width left, its hand spread across it.
    chat.resize(1920, 1030 + bars);
    ASSERT_TRUE(waitUntil([&] { return chat.tableArea().width() == 1920; }));
    const qreal scale = chat.tableArea().scale();
    EXPECT_NEAR(scale, (1030.0 - 4) / boardlayout::kHeight, 0.01);
    EXPECT_EQ(chat.chat().width() + 8, std::lround(1920 * TableArea::kChatShare));
    EXPECT_TRUE(chat.board().layout().wide);
    EXPECT_GE(chat.board().width(), 1920 - TableArea::kChatMaxWidth - 6);
    // What each card of the hand shows, in pixels of the screen.
    auto stripOfACard = [&] {
        const boardlayout::Layout& layout = chat.board().layout();
        return (layout.handCard(1, 13, false).left() - layout.handCard(0, 13, false).left()) *
               chat.tableArea().scale();
    };
    const qreal stripBesideTheChat = stripOfACard();
    // Folded away, the chat leaves all the width to the table, and the hand
    // spreads over it: on a 1920 x 1080 screen a card 290 pixels high, 60
    // of each card showing.
    chat.setChatShown(false);
    EXPECT_FALSE(chat.chat().isVisible());
    EXPECT_GE(chat.board().width(), 1920 - 6);
    EXPECT_TRUE(chat.tableArea().chatTab()->isVisible());
    EXPECT_GT(stripOfACard(), stripBesideTheChat * 1.15);
    EXPECT_GE(stripOfACard(), 60);
    EXPECT_GE(chat.board().layout().handCardSize().height() * chat.tableArea().scale(), 290);
}

TEST(TableAreaPaint, TheFirstPaintIsToldOnce) {
    // The launch waits for it, so that nobody looks at an empty window.
    TableArea area;
    QSignalSpy painted(&area, &TableArea::firstPainted);
    area.show();
    ASSERT_TRUE(waitUntil([&] { return painted.count() == 1; }));
    area.repaint();
    EXPECT_EQ(painted.count(), 1);
}

TEST_F(Window, TabReachesTheChatAndEscapeComesBackToTheHand) {
    dealAndPlay();
    ASSERT_NE(focusedCard(), nullptr)
        << "my turn brings the focus to the hand, not to "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "nothing")
        << (chat.isActiveWindow() ? " (active)" : " (inactive)");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), chat.chat().chatInput);
    // Typing an L in the chat is a letter, not the Last Trick key.
    QTest::keyClicks(chat.chat().chatInput, QStringLiteral("lol"));
    EXPECT_EQ(chat.chat().chatInput->text(), QStringLiteral("lol"));
    EXPECT_FALSE(chat.table().lastTrickWindow()->isVisible());
    QTest::keyClick(chat.chat().chatInput, Qt::Key_Escape);
    ASSERT_NE(focusedCard(), nullptr);
    // From the hand, L shows the last trick.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L);
    EXPECT_TRUE(chat.table().lastTrickWindow()->isVisible());
}

TEST_F(Window, MenusHaveTheirKeys) {
    QStringList titles;
    for (QAction* menu : chat.menuBar()->actions()) {
        titles.append(menu->text());
    }
    EXPECT_EQ(titles, (QStringList{"&File", "&Game", "&Options", "&View", "&Help"}));
    EXPECT_EQ(chat.startGameAction()->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(chat.menus().lastTrickAction->shortcut(), QKeySequence(Qt::Key_L));
    EXPECT_EQ(chat.menus().scoreSheetAction->shortcut(), QKeySequence(Qt::Key_S));
    EXPECT_EQ(chat.menus().contentsAction->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(Window, TheLastTrickAndTheScoreSheetShowTheGame) {
    host({"CMD_sendlogininfo+1", "CMD_newplayerinfo+1+Me", "CMD_existingplayers+2+Bob",
          "CMD_startgame+Me+100+0+", "CMD_startround+1+", "CMD_nextplayer+1+0+",
          "CMD_heplayed+1+1+12+", "CMD_heplayed+2+37+12+", "CMD_heplayed+3+5+12+",
          "CMD_heplayed+4+40+12+", "CMD_tooktrick+3+1+",
          "CMD_endround+0+1+0+0+2+0+0+3+14+14+4+12+12", "CMD_startround+2+",
          "CMD_endround+2+1+26+26+2+0+0+3+26+40+4+26+38"});
    LastTrickWindow* last = chat.table().lastTrickWindow();
    EXPECT_EQ(last->summary().toStdString(),
              "Me: 2 of clubs; Bob: Queen of spades; Klick: 6 of clubs; Kling: 2 of hearts. Klick "
              "took the trick (14 points).");
    ScoreSheetWindow* sheet = chat.table().scoreSheetWindow();
    sheet->show();
    QTableWidget* table = sheet->sheet();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Bob"));
    EXPECT_EQ(table->verticalHeaderItem(0)->text(), QStringLiteral("Round 1"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("14 Q\u2660"));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("0 \u263E"));
    EXPECT_EQ(table->verticalHeaderItem(2)->text(), QStringLiteral("Total"));
    EXPECT_EQ(table->item(2, 2)->text(), QStringLiteral("40"));
    // A round more while the sheet is open: it follows.
    host({"CMD_startround+3+", "CMD_endround+0+1+5+31+2+21+21+3+0+40+4+0+38"});
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->item(3, 0)->text(), QStringLiteral("31"));
    // The round in play shows as its points are taken: on the sheet, and on
    // the taker's seat.
    host({"CMD_startround+4+", "CMD_nextplayer+1+0+", "CMD_heplayed+1+2+12+",
          "CMD_heplayed+2+3+12+", "CMD_heplayed+3+37+12+", "CMD_heplayed+4+41+12+",
          "CMD_tooktrick+2+1+"});
    ASSERT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->verticalHeaderItem(3)->text(), QStringLiteral("Round 4 so far"));
    EXPECT_EQ(table->item(3, 1)->text(), QStringLiteral("14 Q\u2660"));
    EXPECT_EQ(table->item(3, 0)->text(), QStringLiteral("0"));
    EXPECT_EQ(table->verticalHeaderItem(4)->text(), QStringLiteral("Total"));
    const SeatItem* bob = chat.board().seatAt(chat.state().people().seatMap().position(2));
    EXPECT_EQ(bob->look().roundPoints, 14);
    EXPECT_TRUE(bob->look().queen);
    EXPECT_NE(bob->accessibleName().indexOf(QStringLiteral("14 points this round")), -1)
        << bob->accessibleName().toStdString();
}

TEST_F(Window, AMaximisedWindowComesBackMaximised) {
    chat.loadSettings();
    chat.setBounds(QRect(10, 20, 780, 540));
    chat.showMaximized();
    ASSERT_TRUE(waitUntil([&] { return chat.isMaximized(); }));
    chat.close();
    MainWindow again{QStringList{"Tester", "127.0.0.1"}};
    again.show();
    again.loadSettings();
    EXPECT_TRUE(again.isMaximized());
    again.showNormal();
    ASSERT_TRUE(waitUntil([&] { return !again.isMaximized(); }));
    EXPECT_EQ(again.bounds().size(), QSize(780, 540));
}

// What happens at the table reaches assistive technology as it happens:
// one notification shown for each sentence, the card played, the trick
// taken and the winner among them, the sentences taking turns over the
// notifications.
TEST_F(Window, AScreenReaderIsToldEachChangeOnce) {
    const auto& announcers = chat.board().announcers();
    const auto shownSoFar = [&] {
        int shown = 0;
        for (const Announcer* announcer : announcers) {
            shown += announcer->timesShown();
        }
        return shown;
    };
    QStringList told;
    std::size_t next = 0;
    const auto listen = [&](std::initializer_list<std::string> lines) {
        for (const std::string& line : lines) {
            const int before = shownSoFar();
            chat.state().apply(line);
            for (int i = before; i < shownSoFar(); ++i) {
                told << announcers[next]->text();
                next = (next + 1) % announcers.size();
            }
        }
    };
    listen({"CMD_sendlogininfo+1", "CMD_newplayerinfo+1+Me", "CMD_startgame+Me+100+0+",
            "CMD_startround+1+", "CMD_mycards+1+1+1+2+14+3+37+4+40", "CMD_nextplayer+1+0+",
            "CMD_heplayed+1+1+12+", "CMD_nextplayer+2+1+", "CMD_heplayed+2+37+12+",
            "CMD_heplayed+3+5+12+", "CMD_heplayed+4+40+12+", "CMD_tooktrick+2+1+",
            "CMD_winner+2+Klot+"});
    EXPECT_EQ(told, (QStringList{"Round 1, playing to 100.", "Your Turn.",
                                 "You play the 2 of clubs.", "Klot's turn.",
                                 "Klot plays the queen of spades.", "Klick plays the 6 of clubs.",
                                 "Kling plays the 2 of hearts. Hearts are broken.",
                                 "Klot took the trick, 14 points.",
                                 "Game over. Klot has won the game."}));
}

// On my turn at a shared table the focus comes to a card I may play,
// whichever card the player left it on and whether or not the window is
// the active one: the two of clubs to lead, a club to follow clubs, any
// card of a void but no point on the first trick.
TEST_F(Window, MyTurnAtASharedTableFocusesACardIMayPlay) {
    struct Case {
        const char* name;
        const char* cards;
        std::vector<std::string> before; // the table's lines before my turn
        int expected;                    // the card focused, 0: any I may play
    };
    const std::vector<Case> cases = {
        {"lead", "CMD_mycards+1+1+14+2+36+3+43+4+1", {}, hearts::kTwoOfClubs},
        {"follow", "CMD_mycards+1+1+14+2+36+3+43+4+5", {"CMD_heplayed+4+1+12"}, 5},
        {"void", "CMD_mycards+1+1+36+2+43+3+50+4+14", {"CMD_heplayed+4+1+12"}, 0},
    };
    for (const bool active : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (active ? ", active" : ", in the background"));
            host({"CMD_sendlogininfo+1", "CMD_newplayerinfo+1+Me", "CMD_existingplayers+2+Bob",
                  "CMD_startgame+Me+100+0+", "CMD_startround+1+", c.cards});
            // The player left the focus on the last card.
            const std::vector<HandCard*> shown = chat.board().hand().shownCards();
            ASSERT_EQ(shown.size(), 4u);
            shown.back()->setFocus(Qt::OtherFocusReason);
            QWidget other;
            if (!active) {
                other.show();
                other.activateWindow();
                ASSERT_TRUE(waitUntil([&] { return !chat.isActiveWindow(); }));
            }
            for (const std::string& line : c.before) {
                host({line});
            }
            host({c.before.empty() ? "CMD_nextplayer+1+0+" : "CMD_nextplayer+1+1+"});
            const auto* card = dynamic_cast<HandCard*>(chat.focusWidget());
            ASSERT_NE(card, nullptr);
            EXPECT_TRUE(chat.state().hand().mayPlay(card->slot()));
            if (c.expected != 0) {
                EXPECT_EQ(chat.state().hand().cards().at(card->slot()), c.expected);
            }
            if (!active) {
                other.hide();
                chat.activateWindow();
                ASSERT_TRUE(waitUntil([&] { return chat.isActiveWindow(); }));
            }
        }
    }
}

// While the chat line has the focus every printable key types into it: a
// sentence with h, l, s, t and the digits raises no hint, opens no window
// and reads nothing aloud; the turn coming meanwhile leaves the line. Tab
// goes from the line to the hand and from the hand to the line.
TEST_F(Window, TheChatLineTakesEveryKeyAndTabCyclesWithTheHand) {
    host({"CMD_sendlogininfo+1", "CMD_newplayerinfo+1+Me", "CMD_existingplayers+2+Bob",
          "CMD_startgame+Me+100+0+", "CMD_startround+1+", "CMD_mycards+1+1+1+2+14+3+37+4+40",
          "CMD_hints+1", "CMD_nextplayer+2+0+"});
    ChatInput* line = chat.chat().chatInput;
    QTest::mouseClick(line, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), line);
    const QString sentence = QStringLiteral("hi Ann, Bob here: shall lt 1234 h?");
    QTest::keyClicks(line, sentence.left(10));
    host({"CMD_heplayed+2+1+12", "CMD_nextplayer+1+1+"});
    QTest::keyClicks(line, sentence.mid(10));
    EXPECT_EQ(line->text(), sentence);
    EXPECT_EQ(QApplication::focusWidget(), line);
    EXPECT_FALSE(chat.table().lastTrickWindow()->isVisible());
    EXPECT_FALSE(chat.table().scoreSheetWindow()->isVisible());
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_FALSE(chat.state().hand().raised(static_cast<std::size_t>(slot))) << slot;
    }
    EXPECT_EQ(chat.state().game().statusText(), "Your Turn.");

    QTest::keyClick(line, Qt::Key_Tab);
    const auto* card = focusedCard();
    ASSERT_NE(card, nullptr) << "Tab goes from the chat line to the hand";
    EXPECT_TRUE(chat.state().hand().mayPlay(card->slot()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), line);
}

// H while I pass raises the three cards the Strong player would pass, and
// says them; Enter then passes them.
TEST_F(Window, HDuringThePassRaisesTheStrongPlayersThreeCards) {
    host({"CMD_sendlogininfo+1", "CMD_newplayerinfo+1+Me", "CMD_startgame+Me+100+0+",
          "CMD_startround+1+",
          "CMD_mycards+1+1+1+2+14+3+37+4+40+5+52+6+3+7+20+8+30+9+33+10+45+11+9+12+26+13+39",
          "CMD_hints+1", "CMD_passcards+1+1"});
    ASSERT_TRUE(chat.state().hand().passingOpen());
    chat.board().focusHand();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
    // The Strong player's searched pass of this hand, passing left.
    const hearts::Hand& cards = chat.state().hand().cards();
    const std::array<int, 3> expected =
        hearts::untimedStrongPass(hearts::PassSituation{cards, 1, 1, {}, false}, cards.held());
    for (int slot = 1; slot <= 13; ++slot) {
        const bool chosen = std::find(expected.begin(), expected.end(), slot) != expected.end();
        EXPECT_EQ(chat.state().hand().raised(static_cast<std::size_t>(slot)), chosen) << slot;
    }
    EXPECT_TRUE(chat.state().hand().passButtonShown());
    EXPECT_EQ(chat.state().game().statusText().rfind("Hint: pass ", 0), 0u)
        << chat.state().game().statusText();
}

// The felt "as the desktop" follows the desktop's palette, also when it
// changes while the program runs; a chosen felt stays.
TEST_F(Window, TheFeltFollowsTheDesktopsPalette) {
    const QPalette original = QApplication::palette();
    TableLookMenu& look = chat.menus().look();
    look.colourItems[0]->trigger();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x24));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    EXPECT_EQ(chat.board().theme().kind, TableTheme::Kind::FeltDark);
    look.colourItems[1]->trigger();
    EXPECT_EQ(chat.board().theme().kind, TableTheme::Kind::FeltLight) << "chosen light";
    look.colourItems[0]->trigger();
    QPalette light = original;
    light.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    QApplication::setPalette(light);
    QCoreApplication::processEvents();
    EXPECT_EQ(chat.board().theme().kind, TableTheme::Kind::FeltLight);
    look.classicTableAction->trigger();
    EXPECT_EQ(chat.board().theme().kind, TableTheme::Kind::Classic);
    EXPECT_FALSE(chat.board().layout().felt());
    look.cardTableAction->trigger();
    QApplication::setPalette(original);
}
