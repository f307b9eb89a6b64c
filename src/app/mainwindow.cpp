/*
 * Runs the program's main window: it builds the table area, client table and chat panel, makes the
 * menus and other parts, and once main hands over the side windows and table server through
 * attach, wires those to the stored settings and the program folder's files. The launcher's mode
 * (none, solo, hosting, joined) decides what hint, claim, undo, statistics, chat visibility and
 * quitting do. The command-line parameters are processed once, after the table's first paint or a
 * timer at the latest. Closing asks the player first whenever quitQuestion has a question for the
 * current situation, and saves the window placement only when the close goes ahead.
 */
#include "mainwindow.h"

#include "aboutwindow.h"
#include "board.h"
#include "downloadwindow.h"
#include "gamerecording.h"
#include "gamestartwindow.h"
#include "helpwindow.h"
#include "hostcontrols.h"
#include "invitation.h"
#include "launcher.h"
#include "mainmenus.h"
#include "phrasesdialog.h"
#include "picturebutton.h"
#include "programfolder.h"
#include "quitquestion.h"
#include "random.h"
#include "roundreviews.h"
#include "solopace.h"
#include "soloundo.h"
#include "statisticswindow.h"
#include "tablearea.h"
#include "tablechoices.h"
#include "tableserver.h"
#include "tablewiring.h"
#include "tallywindow.h"
#include "watcherlist.h"

#include <QApplication>

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>

namespace {

// The runtime folder, else the temporary folder; with HEARTS_INSTANCE=2 the file is
// "hearts-2.lock", so each named copy holds its own lock.
QString lockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    QString name = QStringLiteral("hearts");
    const QString instance = qEnvironmentVariable("HEARTS_INSTANCE");
    if (!instance.isEmpty()) {
        name += QLatin1Char('-') + instance;
    }
    return QDir(folder).filePath(name + QStringLiteral(".lock"));
}

// The solo game in progress is kept here between runs; each copy
// (HEARTS_INSTANCE) keeps its own.
QString keptGamePath() {
    // With HEARTS_INSTANCE=2 the file is "keptgame-2.txt" in the program folder.
    QString name = QStringLiteral("keptgame");
    const QString instance = qEnvironmentVariable("HEARTS_INSTANCE");
    if (!instance.isEmpty()) {
        name += QLatin1Char('-') + instance;
    }
    return QDir(programFolder()).filePath(name + QStringLiteral(".txt"));
}

// The seed of the process's generator: HEARTS_SEED replays a game, else the clock.
void seedTheGenerator() {
    bool ok = false;
    // toUInt fails on an unset, empty or non-numeric value, which falls to the clock; "0" succeeds
    // and seeds with 0.
    const uint seed = qEnvironmentVariable("HEARTS_SEED").toUInt(&ok);
    if (ok) {
        processrandom::setSeed(seed);
    } else {
        processrandom::seedFromClock();
    }
}

} // namespace

MainWindow::MainWindow(QStringList params, QWidget* parent)
    : QMainWindow(parent), m_parameters(std::move(params)), m_heartsLock(lockPath()) {
    setWindowTitle(QStringLiteral("Hearts"));
    // The side windows and the server are not known yet; they arrive later through attach, which
    // must follow construction.
    buildBoard();
    makeParts();
    initialise();
    connectParts();
}

MainWindow::~MainWindow() {
    // Detaches this window as the table's listener before its members go, so nothing reaches it
    // through the table during destruction.
    m_table->setListener(nullptr);
}

void MainWindow::initialise() {
    // Held for the life of the process; nothing waits on it.
    m_heartsLock.setStaleLockTime(0);
    m_heartsLock.tryLock(0);
    m_statusColour = colortext::kBlue;
    seedTheGenerator();
    m_hostFlag = false;
}

OptionsMenu& MainWindow::options() {
    return m_menus->options();
}

QAbstractButton* MainWindow::startButton() const {
    return m_table->board().startButton();
}

QAction* MainWindow::startGameAction() const {
    return m_menus->newGameAction;
}

void MainWindow::buildBoard() {
    m_area = new TableArea(this);
    setCentralWidget(m_area);
    // The table works through the window's m_client, which must be constructed before this line
    // runs.
    m_table = new ClientTable(m_client, m_area, this);
    m_chat = new ChatPanel(m_sounds, m_area);
    m_area->setParts(&m_table->board(), m_chat);

    // The chat reaches the game only through these callbacks, each reading the table state at the
    // time of the call.
    m_chat->statusLine = [this](const QString& line) { statusLine(line); };
    m_chat->seatName = [this](int seat) {
        return QString::fromStdString(state().people().seatName(seat));
    };
    m_chat->send = [this](const std::string& line) { m_client.send(line); };
    m_chat->mySeat = [this] { return state().people().mySeat(); };
    m_chat->connected = [this] { return state().people().connected(); };
    m_chat->chatView->message = [this](const QString& text) { showMessage(text); };

    // Tab goes from the hand to the table's buttons and on to the chat
    // line; Esc in the chat line comes back to the hand.
    Board& board = m_table->board();
    connect(m_chat, &ChatPanel::leaveRequested, &board, &Board::focusHand);
    // Chains pass button, start button, chat line and smilies button in that order for Tab.
    QWidget::setTabOrder(board.passButton(), board.startButton());
    QWidget::setTabOrder(board.startButton(), m_chat->chatInput);
    QWidget::setTabOrder(m_chat->chatInput, m_chat->smiliesButton);
}

void MainWindow::attach(const Windows& windows) {
    // Any pointer in windows may be null; each use below that dereferences one checks it first.
    m_windows = windows;
    m_launcher->setServer(m_windows.server);
    if (m_windows.server != nullptr) {
        // Only a copy with a server keeps a solo game on disk; a failure to write it becomes a
        // status line, not a dialog.
        m_windows.server->setKeptGameFile(keptGamePath());
        m_windows.server->onKeepFailed = [this](const QString& error) {
            statusLine(QString::fromStdString(protocol::statusLine(
                "Your game cannot be kept on disk, so it would be lost if Hearts stopped: " +
                error.toStdString())));
        };
    }
    m_hostControls->setServer(m_windows.server);
    m_pace->setServer(m_windows.server);
    m_undo->setServer(m_windows.server);
    m_reviews->setWindow(m_windows.review);
    m_reviews->setServer(m_windows.server);
    // Called after setServer, so the limits reach the server just given.
    m_hostControls->applyTimeLimits();
    // Settings are read once here for both the announce flag and the download window.
    const Settings settings = m_store.load();
    // "Announce=false" keeps every table this copy hosts off the network's lists.
    m_launcher->setAnnounce(settings.announce);
    if (m_windows.gameStart != nullptr) {
        connect(m_windows.gameStart, &GameStartWindow::startRequested, this,
                &MainWindow::sendStartGame);
    }
    if (m_windows.phrases != nullptr) {
        connect(m_windows.phrases, &PhrasesDialog::phrasesDone, this, &MainWindow::storePhrases);
    }
    if (StatisticsWindow* statistics = m_windows.statistics) {
        // An empty result means the records loaded; any other text is the problem, shown as a
        // status line.
        const QString problem =
            statistics->loadFile(QDir(programFolder()).filePath(QStringLiteral("gamerecords.txt")));
        if (!problem.isEmpty()) {
            statusLine(QString::fromStdString(protocol::statusLine(problem.toStdString())));
        }
    }
    if (WatcherList* spies = m_windows.watchers) {
        // The number given by the watcher list goes to kickConnection unchanged.
        spies->removeRequested = [this](int number) { state().people().kickConnection(number); };
    }
    if (HelpWindow* help = m_windows.help) {
        connect(help, &HelpWindow::aboutRequested, this, [this] { showCentred(m_windows.about); });
    }
    if (DownloadWindow* download = m_windows.download) {
        download->folder = programFolder();
        download->source =
            QUrl(settings.lobbyUrl.isEmpty() ? QString::fromLatin1(DownloadWindow::kDefaultSource)
                                             : settings.lobbyUrl);
        // The hash setting is passed on as Latin-1 bytes.
        download->trustedSha256 = settings.lobbySha256.toLatin1();
        connect(download, &DownloadWindow::exitRequested, this, &QWidget::close);
        // The box's word is kept as soon as it changes.
        connect(download->dontShowAgain, &QCheckBox::toggled, this,
                [this](bool dontShow) { keepLobbyOffer(!dontShow); });
    }
}

void MainWindow::addChatLine(const QString& line, colortext::ColorValue colour) {
    m_chat->chatView->addChatLine(line, colour);
    // The area is told of every line, after the line is in the view.
    m_area->chatLineArrived();
}

void MainWindow::showHint() {
    // A hint is a solo game's help; at a shared table only when its host
    // allows it, or it would be a fifth player at somebody's elbow.
    const bool allowed =
        m_launcher->mode() == Launcher::Mode::Solo || state().game().hintsAllowed();
    // A slot of 0 means no card was raised; otherwise the keyboard moves to that card.
    if (const int slot = state().hand().showHint(allowed); slot != 0) {
        m_table->board().hand().focusSlot(slot);
    }
}

void MainWindow::claimRest() {
    const Launcher::Mode mode = m_launcher->mode();
    // Solo and hosting copies judge the claim in their own server; a joined, seated player asks
    // the host; any other case does nothing.
    if ((mode == Launcher::Mode::Solo || mode == Launcher::Mode::Hosting) &&
        m_windows.server != nullptr) {
        // This copy's own host judges it.
        m_windows.server->claimRest();
        return;
    }
    if (mode != Launcher::Mode::Joined || !state().people().seated()) {
        return;
    }
    // When claimRest returns false, the window waits kClaimAnswerMs and then complains only if the
    // host has still not offered claims by then.
    if (!state().people().claimRest()) {
        QTimer::singleShot(kClaimAnswerMs, this, [this] {
            if (!state().people().claimsOffered()) {
                statusLine(QString::fromStdString(protocol::statusLine(
                    "This table's host does not judge claims (it runs an older version of "
                    "Hearts): play your cards out.")));
            }
        });
    }
}

namespace {

// Fills seats 1 to GameRecord::kSeats; index 0 is left as default-constructed.
gamerecording::Names seatNames(const TableState& state) {
    gamerecording::Names names;
    for (int seat = 1; seat <= GameRecord::kSeats; ++seat) {
        names[static_cast<std::size_t>(seat)] =
            QString::fromStdString(state.people().seatName(seat));
    }
    return names;
}

} // namespace

void MainWindow::showStatistics() {
    StatisticsWindow* statistics = m_windows.statistics;
    if (statistics == nullptr) {
        return;
    }
    // A solo copy with a server reads the server's own game; any other case reads the client's
    // view of the game.
    const bool own = m_launcher->mode() == Launcher::Mode::Solo && m_windows.server != nullptr;
    statistics->setGameSoFar(
        own ? gamerecording::soFar(m_windows.server->game(), seatNames(state()))
            : gamerecording::soFar(state().game(), seatNames(state())));
    showCentred(statistics);
}

void MainWindow::recordGame() {
    StatisticsWindow* statistics = m_windows.statistics;
    // A practice game (a deal played again) counts nowhere.
    if (statistics == nullptr || m_windows.server == nullptr ||
        m_launcher->mode() != Launcher::Mode::Solo ||
        m_windows.server->game().course().practice()) {
        return;
    }
    const GameRecord record = gamerecording::finishedGame(
        m_windows.server->game(), seatNames(state()), QDateTime::currentSecsSinceEpoch());
    QString error;
    if (!statistics->addGame(record, &error)) {
        statusLine(QString::fromStdString(protocol::statusLine(
            "The game could not be added to your statistics: " + error.toStdString())));
    }
}

void MainWindow::modeChanged() {
    // Each mode has its own stored chat visibility; the menu's check mark then follows what the
    // area actually shows.
    const Settings settings = m_store.load();
    const bool solo = m_launcher->mode() == Launcher::Mode::Solo;
    // A card is taken back only in a solo game.
    m_menus->undoAction->setEnabled(solo);
    m_area->setChatShown(solo ? settings.chatSolo : settings.chatShared);
    m_menus->chatAction->setChecked(m_area->chatShown());
}

void MainWindow::setChatShown(bool shown) {
    m_area->setChatShown(shown);
    m_menus->chatAction->setChecked(shown);
    Settings settings = m_store.load();
    (m_launcher->mode() == Launcher::Mode::Solo ? settings.chatSolo : settings.chatShared) = shown;
    m_store.saveChat(settings);
    if (shown) {
        // Shown by the player: the line is theirs to type in.
        m_chat->chatInput->setFocus(Qt::ShortcutFocusReason);
    }
}

void MainWindow::ownArrival() {
    // A resumed game gets its levels back and a status line, and returns before any new solo game
    // is started; otherwise a solo copy with no game running deals one at once.
    loadSettings();
    if (m_launcher->mode() == Launcher::Mode::Joined) {
        m_launcher->joined();
    }
    if (const std::optional<Launcher::Resumed> resumed = m_launcher->takeResumed()) {
        m_windows.server->setLevels(resumed->levels);
        statusLine(QString::fromStdString(
            protocol::statusLine(QStringLiteral("Your game of %1, round %2, resumed.")
                                     .arg(resumed->day)
                                     .arg(resumed->round)
                                     .toStdString())));
        return;
    }
    if (m_launcher->mode() == Launcher::Mode::Solo && !state().game().gameRunning()) {
        startSoloGame();
    }
}

void MainWindow::startSoloGame() {
    // The options kept from the last game: no step between the start and
    // a dealt hand.
    if (GameStartWindow* dialog = m_windows.gameStart) {
        // The dialog's last "play to" text and safe state; with no dialog, a game to 100 with a
        // safe state of 0.
        sendStartGame(dialog->playToText(), dialog->safeState());
    } else {
        sendStartGame(QStringLiteral("100"), 0);
    }
}

void MainWindow::newGame() {
    // The question appears only while a game runs and the player is seated; the && stops before
    // the box otherwise.
    if (state().game().gameRunning() && state().people().seated() &&
        QMessageBox::question(this, QStringLiteral("Hearts"),
                              QStringLiteral("A game is in progress. Start a new one? The game "
                                             "in progress ends."),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    state().game().startButton();
}

QString MainWindow::chatText() const {
    return m_chat->chatView->toPlainText();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Later shows, such as after a restore from minimised, do nothing here.
    if (m_paramsProcessed) {
        return;
    }
    // The launch (and the download window of a solo game) waits for the
    // table's first paint, so the player never looks at an empty window; a
    // window that is never painted (minimised) launches a moment later.
    auto launch = [this] {
        // Whichever of first paint or the timer comes first launches; the flag turns the second
        // into a no-op.
        if (!m_paramsProcessed) {
            m_paramsProcessed = true;
            processParameters();
        }
    };
    // Queued, so the launch runs after the paint handler returns rather than inside it.
    connect(m_area, &TableArea::firstPainted, this, launch, Qt::QueuedConnection);
    QTimer::singleShot(kLaunchAtTheLatestMs, this, launch);
}

void MainWindow::processParameters() {
    // A start with an invitation link plays solo meanwhile and offers the
    // invited table.
    if (m_parameters.size() == 1 && invitation::looksLikeLink(m_parameters[0].toStdString())) {
        m_launcher->processParameters({});
        const QString link = m_parameters[0];
        QTimer::singleShot(0, this, [this, link] { openInvitation(link); });
        return;
    }
    m_launcher->processParameters(m_parameters);
}

void MainWindow::openInvitation(const QString& link) {
    // Comes forward first, since the invitation can also arrive from a second copy while this one
    // is behind other windows.
    bringForward();
    m_choices->openInvitation(link);
}

void MainWindow::hostingChanged(bool hosting) {
    // New Game and removing watchers are both on only while this copy hosts.
    m_hostFlag = hosting;
    m_menus->newGameAction->setEnabled(hosting);
    if (m_windows.watchers != nullptr) {
        m_windows.watchers->removeAction->setEnabled(hosting);
    }
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Moving or resizing the main window keeps the side windows placed with it.
    keepSideWindowsPlaced();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    keepSideWindowsPlaced();
}

QuitSituation MainWindow::quitSituation() const {
    QuitSituation situation;
    situation.gameRunning = m_table->state().game().gameRunning();
    const Launcher::Mode mode = m_launcher->mode();
    const TableServer* server = m_windows.server;
    if ((mode == Launcher::Mode::Solo || mode == Launcher::Mode::Hosting) && server != nullptr &&
        server->listening()) {
        // Counted only when a solo or hosting copy's server is listening; otherwise guests keep
        // the struct's default.
        const HostGame::TableInfo info = server->game().tableInfo();
        // Everyone at the table but the host's own player.
        situation.guests = std::max(0, info.people + info.watchers - 1);
    }
    switch (mode) {
    case Launcher::Mode::None:
        break;
    case Launcher::Mode::Solo:
        // A solo game with guests counts as hosting, so quitting is asked about as a shared table.
        situation.table =
            situation.guests > 0 ? QuitSituation::Table::Hosting : QuitSituation::Table::Solo;
        break;
    case Launcher::Mode::Hosting:
        situation.table = QuitSituation::Table::Hosting;
        break;
    case Launcher::Mode::Joined:
        situation.table = QuitSituation::Table::Joined;
        break;
    }
    return situation;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Ctrl+Q, File > Exit and the window's close button alike: a game in
    // progress or a table with guests ends only on the player's word.
    if (const QString question = quitQuestion(quitSituation()); !question.isEmpty()) {
        // A local modal box; Keep Playing is both default and escape button, so Enter, Esc or
        // closing the box keeps the game.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Hearts"), question,
                        QMessageBox::NoButton, this);
        box.setObjectName(QStringLiteral("quitQuestion"));
        QPushButton* quit = box.addButton(QStringLiteral("&Quit"), QMessageBox::AcceptRole);
        QPushButton* stay = box.addButton(QStringLiteral("&Keep Playing"), QMessageBox::RejectRole);
        box.setDefaultButton(stay);
        box.setEscapeButton(stay);
        box.exec();
        // Any answer but Quit ignores the event, so the window stays open.
        if (box.clickedButton() != quit) {
            event->ignore();
            return;
        }
    }
    // The placement is kept only when the window really closes.
    keepPlacement();
    QMainWindow::closeEvent(event);
}
