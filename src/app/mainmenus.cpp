/*
 * Builds the main window's menu bar in one pass in the constructor and keeps each action as a
 * public member, so the owner can enable, disable or give icons to it later. What only the program
 * can carry out (a new game, hint, claim, undo, review, statistics, tally, the lobby download, the
 * chat's visibility) leaves as a signal. Actions that only show a window call the shelf directly,
 * with the table and side windows taken from Parts. The Options menu and the look part of View are
 * built by OptionsMenu and TableLookMenu, and icons wait for a separate call to loadIcons.
 */
#include "mainmenus.h"

#include "aboutwindow.h"
#include "chatpanel.h"
#include "clienttable.h"
#include "helpkey.h"
#include "helpwindow.h"
#include "lasttrickwindow.h"
#include "phrasesdialog.h"
#include "scoresheetwindow.h"
#include "tablechoices.h"
#include "tallywindow.h"
#include "watcherlist.h"
#include "windowshelf.h"

#include <QApplication>
#include <QIcon>
#include <QMenuBar>
#include <QStyle>

namespace {

// The desktop theme's icon of that freedesktop name, else the style's own.
QIcon themeIcon(const char* name, QStyle::StandardPixmap fallback) {
    // QIcon::fromTheme gives back the fallback when the theme has no icon of that name; the
    // fallback comes from the application's style, so a QApplication must already exist.
    return QIcon::fromTheme(QString::fromLatin1(name),
                            QApplication::style()->standardIcon(fallback));
}

} // namespace

// The window is the QObject parent, so the menus are destroyed with it; shelf, side windows and
// chat are kept as references and must outlive this object.
MainMenus::MainMenus(const Parts& parts)
    : QObject(&parts.window), m_shelf(parts.shelf), m_windows(parts.windows), m_chat(parts.chat) {
    QWidget& window = parts.window;
    TableChoices& choices = parts.choices;
    // Captured by value in the lambdas below, so the ClientTable must stay alive as long as these
    // actions can fire.
    ClientTable* table = &parts.table;
    QMenuBar* bar = parts.bar;
    // File: the ways to a table, and leaving.
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    hostTableAction = file->addAction(QStringLiteral("&Host a Table…"));
    hostTableAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    // Hosting and joining go straight to TableChoices rather than out through a signal of this
    // class.
    connect(hostTableAction, &QAction::triggered, &choices, &TableChoices::hostTable);
    joinTableAction = file->addAction(QStringLiteral("&Join a Table…"));
    joinTableAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    connect(joinTableAction, &QAction::triggered, &choices, &TableChoices::joinTable);
    file->addSeparator();
    lobbyAction = file->addAction(QStringLiteral("Get the Orvane &Lobby…"));
    connect(lobbyAction, &QAction::triggered, this, &MainMenus::downloadRequested);
    file->addSeparator();
    exitAction = file->addAction(QStringLiteral("E&xit"));
    exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Exit closes the window instead of quitting the application, so the window's closeEvent still
    // asks before a game or a table with guests is ended.
    connect(exitAction, &QAction::triggered, &window, &QWidget::close);

    // Game: the game in play and what helps to play it. The letter keys
    // are the table's: they act while the keyboard is on the table, never
    // while a line of chat is typed.
    QMenu* game = bar->addMenu(QStringLiteral("&Game"));
    newGameAction = game->addAction(QStringLiteral("&New Game…"));
    newGameAction->setShortcut(QKeySequence(Qt::Key_F2));
    // Off until MainWindow::hostingChanged turns it on while this copy hosts.
    newGameAction->setEnabled(false);
    connect(newGameAction, &QAction::triggered, this, &MainMenus::newGameRequested);
    game->addSeparator();
    undoAction = game->addAction(QStringLiteral("&Undo"));
    // The platform's standard undo key rather than a fixed letter.
    undoAction->setShortcut(QKeySequence::Undo);
    undoAction->setToolTip(QStringLiteral(
        "Takes back your last card of the round, with the computer cards played after it "
        "(solo games)."));
    connect(undoAction, &QAction::triggered, this, &MainMenus::undoRequested);
    hintAction = game->addAction(QStringLiteral("&Hint"));
    hintAction->setShortcut(QKeySequence(Qt::Key_H));
    hintAction->setToolTip(
        QStringLiteral("Raises the card the Strong computer player would play in "
                       "your place, from what you can see (solo games, and tables whose host "
                       "allows hints)."));
    connect(hintAction, &QAction::triggered, this, &MainMenus::hintRequested);
    claimAction = game->addAction(QStringLiteral("&Claim the Rest"));
    claimAction->setShortcut(QKeySequence(Qt::Key_C));
    claimAction->setToolTip(
        QStringLiteral("Ends the round at once when your cards take every trick left whatever "
                       "the others hold, or when no points are left to take: the host checks "
                       "it, and shows your cards to the table."));
    connect(claimAction, &QAction::triggered, this, &MainMenus::claimRequested);
    lastTrickAction = game->addAction(QStringLiteral("&Last Trick"));
    lastTrickAction->setShortcut(QKeySequence(Qt::Key_L));
    // The last trick and the score sheet show beside the main window, with different second
    // arguments to showBeside.
    connect(lastTrickAction, &QAction::triggered, this,
            [this, table] { m_shelf.showBeside(table->lastTrickWindow(), true); });
    reviewAction = game->addAction(QStringLiteral("&Review Round…"));
    reviewAction->setShortcut(QKeySequence(Qt::Key_R));
    reviewAction->setToolTip(
        QStringLiteral("Every card of a round played, the Strong player's analysis of your play, "
                       "and the deal to play again (games this copy hosts)."));
    // The menu always asks for the last round played; -1 tells the receiver so.
    connect(reviewAction, &QAction::triggered, this, [this] { emit reviewRequested(-1); });
    statisticsAction = game->addAction(QStringLiteral("S&tatistics…"));
    statisticsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(statisticsAction, &QAction::triggered, this, &MainMenus::statisticsRequested);
    scoreSheetAction = game->addAction(QStringLiteral("Score &Sheet"));
    scoreSheetAction->setShortcut(QKeySequence(Qt::Key_S));
    connect(scoreSheetAction, &QAction::triggered, this,
            [this, table] { m_shelf.showBeside(table->scoreSheetWindow(), false); });
    QMenu* read = game->addMenu(QStringLiteral("&Read Aloud"));
    readTrickAction = read->addAction(QStringLiteral("The &Trick"));
    readTrickAction->setShortcut(QKeySequence(Qt::Key_T));
    connect(readTrickAction, &QAction::triggered, this, [table] { table->board().readTrick(); });
    // Entry 0 is empty so a display position 1 to 4 indexes the array directly, and
    // readSeatActions[0] stays null.
    static constexpr std::array<const char*, 5> kSeatItems = {
        "", "&My Seat", "The Seat at the &Left", "The Seat &Across", "The Seat at the &Right"};
    for (int position = 1; position <= 4; ++position) {
        QAction* item =
            read->addAction(QString::fromLatin1(kSeatItems[static_cast<std::size_t>(position)]));
        // Qt::Key_0 to Key_9 are consecutive, so position 3 gives Key_3 for "The Seat &Across".
        item->setShortcut(QKeySequence(Qt::Key_0 + position));
        // position is captured by value, so each item reads its own seat rather than the loop's
        // last value.
        connect(item, &QAction::triggered, this,
                [table, position] { table->board().readSeat(position); });
        readSeatActions[static_cast<std::size_t>(position)] = item;
    }
    game->addSeparator();
    tallyAction = game->addAction(QStringLiteral("View &Tally"));
    connect(tallyAction, &QAction::triggered, this, &MainMenus::tallyRequested);

    // Options: a player's preferences; a host's limits in their own part.
    QMenu* optionsMenu = bar->addMenu(QStringLiteral("&Options"));
    // Built before View because the TableLookMenu below takes this menu's pace submenu.
    m_options = new OptionsMenu(optionsMenu, parts.options, &window);

    // View: what the window shows.
    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    chatAction = view->addAction(QStringLiteral("&Chat"));
    chatAction->setCheckable(true);
    chatAction->setChecked(true);
    chatAction->setShortcut(QKeySequence(Qt::Key_F6));
    // A checkable action's triggered signal carries its new checked state, so chatShownChosen
    // receives true when the chat is to be shown.
    connect(chatAction, &QAction::triggered, this, &MainMenus::chatShownChosen);
    m_look =
        new TableLookMenu(view, m_options->paceMenu(), {table->board(), parts.options.area}, this);
    view->addSeparator();
    watchersAction = view->addAction(QStringLiteral("&Watchers"));
    connect(watchersAction, &QAction::triggered, this,
            [this] { m_shelf.showCentred(m_windows.watchers); });
    phrasesAction = view->addAction(QStringLiteral("&Phrase List"));
    connect(phrasesAction, &QAction::triggered, this, &MainMenus::showPhrases);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    contentsAction = help->addAction(QStringLiteral("&Content"));
    contentsAction->setShortcut(QKeySequence(Qt::Key_F1));
    // The help at the topic of the window F1 came from.
    auto showHelp = [this](int topic) {
        if (HelpWindow* helpWindow = m_windows.help) {
            helpWindow->showTopic(topic);
            m_shelf.showBeside(helpWindow, false);
        }
    };
    new HelpKey(&window, showHelp);
    connect(contentsAction, &QAction::triggered, this,
            [showHelp] { showHelp(HelpKey::topicOf(QApplication::activeWindow())); });
    aboutAction = help->addAction(QStringLiteral("&About"));
    connect(aboutAction, &QAction::triggered, this,
            [this] { m_shelf.showCentred(m_windows.about); });
}

// Only these six actions get icons; the style's standard pixmap stands in when the theme lacks a
// name.
void MainMenus::loadIcons() {
    newGameAction->setIcon(themeIcon("document-new", QStyle::SP_FileIcon));
    hintAction->setIcon(themeIcon("help-hint", QStyle::SP_MessageBoxInformation));
    undoAction->setIcon(themeIcon("edit-undo", QStyle::SP_ArrowBack));
    lastTrickAction->setIcon(themeIcon("go-previous", QStyle::SP_ArrowBack));
    scoreSheetAction->setIcon(themeIcon("x-office-spreadsheet", QStyle::SP_FileDialogDetailedView));
    chatAction->setIcon(themeIcon("internet-group-chat", QStyle::SP_MessageBoxQuestion));
}

// The dialog is filled with the chat's current phrases each time before it is shown, so it never
// shows a stale list; with no phrases dialog nothing happens.
void MainMenus::showPhrases() {
    PhrasesDialog* phrases = m_windows.phrases;
    if (phrases == nullptr) {
        return;
    }
    QStringList list;
    // Phrases are numbered from 1 to ChatPanel::kPhrases, both ends included.
    for (int n = 1; n <= ChatPanel::kPhrases; ++n) {
        list.append(m_chat.phrase(n));
    }
    phrases->setPhrases(list);
    m_shelf.showCentred(phrases);
}
