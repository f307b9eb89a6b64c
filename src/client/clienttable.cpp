/*
 * Builds the client's table and keeps its views in step with the model. The constructor routes the
 * model's handlers into the connection, makes the bot speed and Just Watch menu items and the seat
 * popup, and wires each of them to a model call. The model reports back through the TableEvents
 * overrides. changed() redraws the board, the check marks and any open side windows through
 * refreshViews(), then passes the event on to the program's listener.
 */
#include "clienttable.h"

#include "clientconnection.h"
#include "gamesummarywindow.h"
#include "lasttrickwindow.h"
#include "scoresheetwindow.h"

ClientTable::ClientTable(ClientConnection& connection, QWidget* boardParent, QObject* parent)
    : QObject(parent), m_connection(connection), m_speedGroup(this) {
    m_board = new Board(m_state, boardParent);
    // Each command the model handles gets its handler registered, so the connection dispatches
    // those host messages straight into m_state.
    for (const protocol::Command command : TableState::handledCommands()) {
        connection.addRoute(command, m_state.handlerOf(command));
    }
    // Set only after the routes are in place, and cleared again in the destructor, so the model
    // never reports to a table that is gone.
    m_state.setEvents(this);

    // Each menu item with its label and the pace in milliseconds it asks for; refreshViews matches
    // the same three values to set the check mark.
    const std::array<std::pair<QAction**, std::pair<const char*, int>>, 3> speeds = {
        {{&slowAction, {"&Slow", 2000}},
         {&normalAction, {"&Normal", 1000}},
         {&fastAction, {"&Fast", 500}}}};
    for (const auto& [action, item] : speeds) {
        *action = new QAction(QString::fromLatin1(item.first), this);
        (*action)->setCheckable(true);
        // In the exclusive group at most one speed item shows checked.
        m_speedGroup.addAction(*action);
        // Copied into the lambda so each item keeps its own pace.
        const int ms = item.second;
        connect(*action, &QAction::triggered, this,
                [this, ms] { m_state.game().chooseBotSpeed(ms); });
    }
    justWatchAction = new QAction(QStringLiteral("&Just Watch"), this);
    justWatchAction->setCheckable(true);
    connect(justWatchAction, &QAction::triggered, this, [this] {
        // The host's answer moves the check mark, not the click.
        m_state.people().justWatchClicked();
        refreshViews();
    });

    removeAction = m_popup.addAction(QStringLiteral("Remove From Game"));
    setJustWatchAction = m_popup.addAction(QStringLiteral("Set to Just Watch"));
    unsetJustWatchAction = m_popup.addAction(QStringLiteral("Unset Just Watch"));
    connect(removeAction, &QAction::triggered, this,
            [this] { m_state.people().kickConnection(m_target); });
    connect(setJustWatchAction, &QAction::triggered, this,
            [this] { m_state.people().setSeatWatching(m_target, protocol::WatchMode::Watch); });
    connect(unsetJustWatchAction, &QAction::triggered, this,
            [this] { m_state.people().setSeatWatching(m_target, protocol::WatchMode::Play); });
    connect(m_board, &Board::seatPopupRequested, this, [this](int position, const QPoint& at) {
        // The bottom name is the own seat: it has no popup.
        if (position != 1) {
            preparePopup(position)->popup(at);
        }
    });
    // Sets the first check marks and motion duration from the model.
    refreshViews();
}

ClientTable::~ClientTable() {
    // Detaches from the model before the members are destroyed.
    m_state.setEvents(nullptr);
}

TableEvents& ClientTable::listener() {
    // Without a program listener, events go to the table's own m_silent instance, so the
    // forwarding overrides need no null check.
    return m_listener != nullptr ? *m_listener : m_silent;
}

void ClientTable::send(const std::string& line) {
    m_connection.send(line);
}

void ClientTable::announce(const std::string& text) {
    m_board->announce(QString::fromStdString(text));
    listener().announce(text);
}

void ClientTable::changed() {
    refreshViews();
    listener().changed();
}

QMenu* ClientTable::preparePopup(int position) {
    const bool host = m_state.people().hostFlag();
    // Only the host may act on seats; for anyone else every popup item is disabled.
    removeAction->setEnabled(host);
    setJustWatchAction->setEnabled(host);
    unsetJustWatchAction->setEnabled(host);
    // The target is the display position: the popup works in the hosting
    // process, whose own seat 1 makes positions and seats the same.
    if (m_state.people().seat(position).occupant == TablePeople::Occupant::Waiting) {
        // A seat whose occupant is waiting cannot be removed, though its watch mode can still be
        // set.
        removeAction->setEnabled(false);
    }
    m_target = position;
    return &m_popup;
}

LastTrickWindow* ClientTable::lastTrickWindow() {
    if (m_lastTrick == nullptr) {
        // Made on first request and parented to the board's window; later calls return the same
        // window.
        m_lastTrick = new LastTrickWindow(m_state, m_board->window());
    }
    return m_lastTrick;
}

GameSummaryWindow* ClientTable::gameSummaryWindow() {
    if (m_summary == nullptr) {
        m_summary = new GameSummaryWindow(m_state, m_board->window());
    }
    return m_summary;
}

ScoreSheetWindow* ClientTable::scoreSheetWindow() {
    if (m_scoreSheet == nullptr) {
        m_scoreSheet = new ScoreSheetWindow(m_state, m_board->window());
    }
    return m_scoreSheet;
}

void ClientTable::setAnimations(bool on) {
    m_animations = on;
    pickMotionDuration();
}

void ClientTable::pickMotionDuration() {
    // Zero when animations are off; otherwise the duration follows the model's bot speed.
    const int duration = m_animations ? TableMotion::durationFor(m_state.game().botSpeed()) : 0;
    // Only a changed duration is pushed to the board.
    if (duration != m_board->motion().duration()) {
        m_board->setMotionDuration(duration);
    }
}

void ClientTable::refreshViews() {
    pickMotionDuration();
    m_board->refresh();
    slowAction->setChecked(m_state.game().botSpeed() == 2000);
    normalAction->setChecked(m_state.game().botSpeed() == 1000);
    fastAction->setChecked(m_state.game().botSpeed() == 500);
    justWatchAction->setChecked(m_state.people().justWatching());
    // Side windows that are not yet made or not visible are skipped.
    if (m_lastTrick != nullptr && m_lastTrick->isVisible()) {
        m_lastTrick->refresh();
    }
    if (m_scoreSheet != nullptr && m_scoreSheet->isVisible()) {
        m_scoreSheet->refresh();
    }
}
