// The main window's parts, made and connected: the launcher, the host's
// controls, the ways to another table, the menus and the wiring of the
// table to the program.
#include "mainwindow.h"

#include "aboutwindow.h"
#include "board.h"
#include "hostcontrols.h"
#include "launcher.h"
#include "linkbar.h"
#include "linkkeeper.h"
#include "mainmenus.h"
#include "roundreviews.h"
#include "scoresheetwindow.h"
#include "solopace.h"
#include "soloundo.h"
#include "tablearea.h"
#include "tablechoices.h"
#include "tablewiring.h"
#include "tallywindow.h"
#include "weblink.h"

#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

// Order matters here: each part is given references to those made before it, and m_table, m_chat
// and m_area are dereferenced, so they must already be set; connectParts relies on every pointer
// made here.
void MainWindow::makeParts() {
    m_launcher = new Launcher(m_client, state(), this);
    m_hostControls = new HostControls(m_store, this);
    // TableChoices takes the launcher by reference, so the launcher is made first.
    m_choices = new TableChoices(*this, *this, state(), *m_launcher, m_store);
    // The options menu is handed the host controls, chat, table and area, so the host controls
    // must exist before the menus.
    m_menus = new MainMenus(MainMenus::Parts{
        *this, menuBar(), *this, m_windows, *m_table, *m_chat, *m_choices,
        OptionsMenu::Parts{m_sounds, *m_chat, *m_table, *m_hostControls, *m_area}});
    m_wiring = new TableWiring(
        TableWiring::Parts{*this, m_windows, state(), m_client, *m_chat, m_sounds}, this);
    // The table reports its events to the wiring, which is why the wiring is made before this
    // call.
    m_table->setListener(m_wiring);
    m_pace = new SoloPace(state(), m_table->board(), this);
    // The mode is read at each call, not now, so the test follows every later change of mode; undo
    // and the reviews get copies of the same test.
    m_pace->solo = [this] { return m_launcher->mode() == Launcher::Mode::Solo; };
    m_undo = new SoloUndo(m_client, state(), this);
    m_undo->solo = m_pace->solo;
    m_reviews = new RoundReviews(state(), this);
    // The link to a table elsewhere, watched, with its band over the table.
    m_link = new LinkKeeper(m_client, state(), this);
    new LinkBar(*m_link, &m_table->board());
    m_reviews->solo = m_pace->solo;
    // The toolbar: what a player reaches for most, under the menus.
    m_toolbar = addToolBar(QStringLiteral("Toolbar"));
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // With its toggle disabled, the player cannot hide the toolbar from a context menu; its
    // visibility follows only the look menu's toolbarShown signal.
    m_toolbar->toggleViewAction()->setEnabled(false);
    // These actions belong to the menus, so the toolbar is filled only after the menus exist.
    m_toolbar->addActions({m_menus->newGameAction, m_menus->undoAction, m_menus->hintAction,
                           m_menus->lastTrickAction, m_menus->scoreSheetAction,
                           m_menus->chatAction});
}

void MainWindow::connectParts() {
    connect(m_menus, &MainMenus::newGameRequested, this, &MainWindow::newGame);
    connect(m_menus, &MainMenus::downloadRequested, this, &MainWindow::showDownloadWindow);
    connect(m_menus, &MainMenus::hintRequested, this, &MainWindow::showHint);
    connect(m_menus, &MainMenus::claimRequested, this, &MainWindow::claimRest);
    connect(m_menus, &MainMenus::undoRequested, m_undo, &SoloUndo::undo);
    connect(m_menus, &MainMenus::statisticsRequested, this, &MainWindow::showStatistics);
    // gameFinished records the solo game, while gameEnded below shows the summary; they are
    // separate signals.
    connect(m_wiring, &TableWiring::gameFinished, this, &MainWindow::recordGame);
    connect(m_undo, &SoloUndo::statusLine, this, &MainWindow::statusLine);
    connect(m_menus, &MainMenus::reviewRequested, m_reviews, &RoundReviews::show);
    connect(m_table->scoreSheetWindow(), &ScoreSheetWindow::reviewAsked, m_reviews,
            &RoundReviews::show);
    connect(m_reviews, &RoundReviews::statusLine, this, &MainWindow::statusLine);
    connect(m_reviews, &RoundReviews::shown, this,
            [this](QWidget* window) { showCentred(window); });
    connect(m_menus, &MainMenus::chatShownChosen, this, &MainWindow::setChatShown);
    connect(m_menus, &MainMenus::tallyRequested, this, [this] {
        m_wiring->loadOpponents();
        showCentred(m_windows.tally);
    });
    connect(m_wiring, &TableWiring::statusLineSaid, this, &MainWindow::statusLine);
    connect(m_wiring, &TableWiring::ownArrivalCame, this, &MainWindow::ownArrival);
    connect(m_wiring, &TableWiring::startWindowWanted, this, &MainWindow::showGameStart);
    connect(m_wiring, &TableWiring::tableWasFull, this, &MainWindow::showGameFull);
    connect(m_wiring, &TableWiring::gameEnded, this, &MainWindow::showGameSummary);

    connect(&m_store, &SettingsStore::saveFailed, this, &MainWindow::saveFailed);
    // Any option change rewrites the whole file, including the window's current outer bounds.
    connect(&options(), &OptionsMenu::changed, this, [this] { saveSettings(); });
    TableLookMenu& look = m_menus->look();
    connect(&look, &TableLookMenu::changed, this, [this] { saveSettings(); });
    connect(&look, &TableLookMenu::toolbarShown, m_toolbar, &QWidget::setVisible);
    connect(&look, &TableLookMenu::paceChanged, this,
            [this] { m_pace->setPace(m_menus->look().pace()); });
    connect(&options(), &OptionsMenu::message, this, &MainWindow::showMessage);
    connect(&options(), &OptionsMenu::resetPlacementRequested, this, &MainWindow::resetPlacement);
    connect(&m_client, &ClientConnection::statusLine, this, &MainWindow::statusLine);
    // The host has gone: the window stays, the chat readable, until the
    // player closes it or joins another table.
    connect(&m_client, &ClientConnection::connectionLost, this, [this] {
        // While the table-full choice is showing, a lost connection does not mark the host as
        // closed.
        if (!m_choices->showingFull()) {
            state().hostClosed();
        }
    });
    connect(&m_client, &ClientConnection::unreachable, m_choices, &TableChoices::connectFailed);
    connect(m_launcher, &Launcher::statusLine, this, &MainWindow::statusLine);
    connect(m_launcher, &Launcher::message, this, &MainWindow::showMessage);
    connect(m_launcher, &Launcher::hostingChanged, this, &MainWindow::hostingChanged);
    connect(m_launcher, &Launcher::soloStarted, this, &MainWindow::offerDownloadWindow);
    // Both slots take modeChanged; Qt calls them in the order they were connected, so the window
    // reacts before the pace updates.
    connect(m_launcher, &Launcher::modeChanged, this, &MainWindow::modeChanged);
    connect(m_launcher, &Launcher::modeChanged, m_pace, &SoloPace::update);
    connect(m_area, &TableArea::chatTabClicked, this, [this] { setChatShown(true); });
    connect(m_area, &TableArea::firstPainted, this,
            [this] { QTimer::singleShot(0, m_menus, &MainMenus::loadIcons); });
    connect(&m_table->board(), &Board::logoClicked, this, [this] {
        // The logo on the table opens the maker's site.
        if (m_windows.about != nullptr) {
            m_windows.about->link.open();
        }
    });
}
