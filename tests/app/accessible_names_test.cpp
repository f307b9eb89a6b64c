// Every control a player can reach, in the main window and each window it
// opens, has a name a screen reader says; the switch of the first trick is
// a check box, not an image.
#include "aboutwindow.h"
#include "carddeckdialog.h"
#include "clienttable.h"
#include "downloadwindow.h"
#include "gamestartwindow.h"
#include "gamesummarywindow.h"
#include "helpwindow.h"
#include "hostwindow.h"
#include "joinwindow.h"
#include "lasttrickwindow.h"
#include "mainwindow.h"
#include "phrasesdialog.h"
#include "scoresheetwindow.h"
#include "tallywindow.h"
#include "watcherlist.h"

#include "serverprocess.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

bool isControl(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(widget) != nullptr ||
           widget->focusPolicy() != Qt::NoFocus;
}

// The controls without a spoken name, as "window: class objectName".
QStringList nameless(QWidget* window) {
    // findChildren searches the whole tree below the window, so widgets nested in layouts and
    // frames are checked, and so are those of any top-level window parented to it; the window()
    // test below drops those so each window is reported only under its own title.
    QStringList found;
    QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* widget : all) {
        // A spin box's or combo box's own line edit speaks for its box;
        // item views' inner parts are the view's.
        if (!isControl(widget) || qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) ||
            qobject_cast<QComboBox*>(widget->parentWidget()) ||
            qobject_cast<QAbstractItemView*>(widget->parentWidget()) ||
            widget->inherits("QScrollBar") || widget->inherits("QMenu") ||
            widget->window() != window || !widget->isVisibleTo(window) ||
            widget->objectName().startsWith(QLatin1String("qt_"))) {
            // Skipped as well: scroll bars and menus, widgets of another top-level window, widgets
            // hidden inside this one, and Qt's internal parts named with the qt_ prefix.
            continue;
        }
        // A widget with no accessible interface counts as nameless, and so does one whose name is
        // only whitespace, since the name is trimmed before the empty test.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
        if (spoken == nullptr || spoken->text(QAccessible::Name).trimmed().isEmpty()) {
            // A widget with an empty objectName is listed with nothing after its class name.
            found << window->windowTitle() + QStringLiteral(": ") +
                         QString::fromLatin1(widget->metaObject()->className()) +
                         QStringLiteral(" ") + widget->objectName();
        }
    }
    return found;
}

} // namespace

TEST(AccessibleNames, EveryControlOfEveryWindowHasOne) {
    MainWindow chat{QStringList{"Tester", "127.0.0.1"}};
    MainWindow::Windows windows = chat.makeSideWindows();
    chat.attach(windows);
    // The chat is shown so that its controls are visible and so searched; nameless() skips hidden
    // widgets.
    chat.setChatShown(true);
    chat.show();
    HostWindow host;
    JoinWindow join({freePort(), 6000}, 7772);
    CardDeckDialog decks(QString(), nullptr, {});
    const std::vector<QWidget*> all = {&chat,
                                       windows.download,
                                       windows.tally,
                                       windows.about,
                                       windows.gameStart,
                                       windows.help,
                                       windows.phrases,
                                       windows.watchers,
                                       &host,
                                       &join,
                                       &decks,
                                       chat.table().lastTrickWindow(),
                                       chat.table().scoreSheetWindow(),
                                       chat.table().gameSummaryWindow()};
    QStringList missing;
    for (QWidget* window : all) {
        // Each window is shown before it is searched, as the player would have it, and its
        // nameless controls are added to one list so that a single failure reports every window.
        window->show();
        missing << nameless(window);
    }
    // On failure the message names every nameless control, one per line.
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral("\n")).toStdString();
}

TEST(AccessibleNames, TheFirstTrickSwitchIsACheckBox) {
    GameStartWindow start;
    start.show();
    // The switch is queried by its own widget: a screen reader must hear it as a check box named
    // for the rule, not as a picture.
    QAccessibleInterface* safe = QAccessible::queryAccessibleInterface(start.safeImage);
    ASSERT_NE(safe, nullptr);
    EXPECT_EQ(safe->role(), QAccessible::CheckBox);
    EXPECT_EQ(safe->text(QAccessible::Name), QStringLiteral("Safe 1st Trick"));
    EXPECT_FALSE(safe->state().checked);
    // The same interface must report the new state, with no second query, after the window changes
    // the switch.
    start.setSafeState(1);
    EXPECT_TRUE(safe->state().checked);
}
