/*
 * Runs the table host: accepted sockets get a connection number from HostGame or wait in a queue,
 * and their bytes are cut into messages on the received list, which feeds HostGame::receive on a
 * tick. HostGame calls back through HostEvents to send, close, swap numbers, arm timers, start
 * searches and keep the game on file. Per-number state sits in parallel arrays indexed by
 * connection number; seat, swapNumbers and releaseConnection keep them in step. One single-shot
 * timer holds the earliest login deadline and is rearmed after every seat and sweep. After each
 * departure, waiting connections are let in in arrival order.
 */
#include "tableserver.h"

#include "keptgamefile.h"

#include <QFile>

#include <algorithm>

TableServer::TableServer(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)),
      m_game(std::make_unique<HostGame>(static_cast<HostEvents&>(*this))),
      m_received(
          m_options.receiveTickMs,
          [this](int number, const std::string& line) { m_game->receive(number, line); }, this,
          kMaxReceivedLines) {
    m_game->setHeadless(m_options.headless);
    m_searches.setMaxThreadCount(1);
    m_listener.setPortName(m_options.port);
    m_listener.onAccept = [this](EventSocket* sender) { acceptConnection(sender); };
    m_listener.onRead = [this](EventSocket* sender, int count) { readConnection(sender, count); };
    // The received list starts with one line that is no message.
    m_received.append(0, std::string());

    m_pauseTimer.setTimerType(Qt::PreciseTimer);
    m_computerTimer.setTimerType(Qt::PreciseTimer);
    // A coarse timer may fire 5 % early: 3 s before a 60 s deadline.
    m_turnTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_pauseTimer, &QTimer::timeout, this, [this] { m_game->pauseTimerExpired(); });
    m_ownPause.setSingleShot(true);
    connect(&m_ownPause, &QTimer::timeout, this, [this] { m_game->finishPause(); });
    connect(&m_computerTimer, &QTimer::timeout, this, [this] { m_game->computerTimerExpired(); });
    connect(&m_turnTimer, &QTimer::timeout, this, [this] { m_game->turnTimerExpired(); });
    m_linkTimer.setTimerType(Qt::PreciseTimer);
    m_linkTimer.setInterval(1000);
    // Ticks once a second while HostGame::tickLinks reports links still watched; after a false
    // return it stays stopped until linksWatched starts it again.
    connect(&m_linkTimer, &QTimer::timeout, this, [this] {
        if (!m_game->tickLinks()) {
            m_linkTimer.stop();
        }
    });
    m_game->setTurnTimeoutMs(m_options.turnTimeoutMs);
    m_game->setRelayLimits(m_options.relayBurst, m_options.relayPerSecond);
    // Every m_acceptedAtMs value and login deadline is an offset on this clock.
    m_clock.start();
    m_loginSweep.setSingleShot(true);
    m_loginSweep.setTimerType(Qt::PreciseTimer);
    connect(&m_loginSweep, &QTimer::timeout, this, &TableServer::closeSilentConnections);
    // Starts the computer timer if the fresh game already has it enabled.
    timerChanged(Timer::Computer);
}

TableServer::~TableServer() {
    // A search still running answers into a queue that dies with this
    // object; it only has to end first.
    m_searches.clear();
    m_searches.waitForDone();
    // Sockets are deleted only after the searches are done, and without the departure steps, so
    // nothing reaches a game that is being destroyed.
    dropConnections();
}

bool TableServer::startSearch(const SearchRequest& request) {
    // The request is captured by value, because the task runs on the pool thread after this call
    // returns; each result comes back through a queued call, so m_game is only touched on this
    // object's thread.
    m_searches.start([this, request] {
        // A pass request yields an array of three ints for passSearchDone; any other request
        // yields one slot from searchPlay for searchDone.
        if (request.pass) {
            const std::array<int, 3> pass = ComputerSeats::searchPass(request);
            QMetaObject::invokeMethod(
                this, [this, request, pass] { m_game->passSearchDone(request, pass); },
                Qt::QueuedConnection);
            return;
        }
        const int slot =
            hearts::searchPlay(request.level, request.round, request.seat, request.seed);
        QMetaObject::invokeMethod(
            this, [this, request, slot] { m_game->searchDone(request, slot); },
            Qt::QueuedConnection);
    });
    return true;
}

void TableServer::dropConnections() {
    // The callbacks are cleared before each delete, so deleting a socket cannot call back into
    // forgetWaiting, peerClosed or connectionInfo.
    for (EventSocket* waiting : std::exchange(m_waiting, {})) {
        waiting->onInfo = nullptr;
        waiting->onDisconnect = nullptr;
        waiting->onRead = nullptr;
        delete waiting;
    }
    // The connections go without running the departure steps.
    for (int number = 1; number <= kPlayerRecords; ++number) {
        if (EventSocket* sock = std::exchange(m_connections[number], nullptr)) {
            sock->onInfo = nullptr;
            sock->onDisconnect = nullptr;
            sock->onRead = nullptr;
            delete sock;
        }
    }
}

void TableServer::shutdown() {
    stopAnnouncing();
    if (m_listener.listening()) {
        m_listener.setListening(false);
    }
    // Connections go before the game is replaced, so no departure reaches either game.
    dropConnections();
    m_received.clear();
    m_framers.fill(wire::Framer());
    m_pauseTimer.stop();
    m_ownPause.stop();
    m_computerTimer.stop();
    // The fresh game is configured from m_options as the constructor does; the end-without-points
    // choice is reapplied from m_endWithoutPoints because the new course starts without it.
    m_game = std::make_unique<HostGame>(static_cast<HostEvents&>(*this));
    m_game->setHeadless(m_options.headless);
    m_searches.setMaxThreadCount(1);
    m_game->setTurnTimeoutMs(m_options.turnTimeoutMs);
    m_game->setRelayLimits(m_options.relayBurst, m_options.relayPerSecond);
    m_game->course().setEndWithoutPoints(m_endWithoutPoints);
    m_turnTimer.stop();
    m_linkTimer.stop();
    m_loginSweep.stop();
    timerChanged(Timer::Computer);
    log("table closed");
}

void TableServer::startListening() {
    m_listener.setHostName(m_options.bindAddress);
    m_listener.setPortName(m_options.port);
    try {
        m_listener.setListening(true);
    } catch (const SocketException&) {
        // Closed again, so that another port can be tried.
        m_listener.close();
        throw;
    }
}

void TableServer::startAnnouncing(const QString& tableName, TableAnnouncer::Options options) {
    m_tableName = tableName;
    // The announcer is created once and owned as a Qt child; later calls only restart it. The
    // lambda builds the table from m_tableName and the current m_game at each call, so a new name
    // or a fresh game shows up in later announcements.
    if (m_announcer == nullptr) {
        m_announcer = new TableAnnouncer(
            [this] {
                const HostGame::TableInfo info = m_game->tableInfo();
                announcement::Table table;
                table.port = listeningPort();
                table.table = m_tableName.toStdString();
                table.host = info.hostName;
                table.people = info.people;
                table.watchers = info.watchers;
                table.inGame = info.inGame;
                return table;
            },
            options, this);
    }
    m_announcer->start();
}

void TableServer::stopAnnouncing() {
    if (m_announcer != nullptr) {
        m_announcer->stop();
    }
}

bool TableServer::announcing() const {
    return m_announcer != nullptr && m_announcer->running();
}

void TableServer::acceptConnection(EventSocket* sender) {
    EventSocket* accepted = nullptr;
    // On a failed accept nothing was handed over and nothing is kept.
    if (!sender->accept(accepted)) {
        return;
    }
    // A peer that vanished without a word is gone within about a minute.
    accepted->setKeepAlive(30, 10, 3);
    accepted->keepRetransmissionsShort();
    accepted->sendAtOnce();
    accepted->setSendBuffer(kSendBufferBytes);
    admit(accepted);
}

void TableServer::admit(EventSocket* accepted) {
    // kRefusedRecord means the game has no free number now.
    const int number = m_game->chooseConnectionNumber();
    if (number != kRefusedRecord) {
        seat(accepted, number);
        return;
    }
    // Waiting only makes sense while some seated connection has not logged in, because only its
    // login deadline can free a number.
    if (m_waiting.size() < kMaxWaiting && loginPending()) {
        // Nothing it sends counts before it has a number; its going is noted.
        accepted->tag = 0;
        accepted->onRead = [](EventSocket* s, int) { s->receive(); };
        accepted->onDisconnect = [](EventSocket* s) { s->close(); };
        accepted->onInfo = [this](EventSocket* s, SocketInfo, const QString& msg) {
            if (msg == QLatin1String(protocol::kSocketClosed)) {
                forgetWaiting(s);
            }
        };
        m_waiting.push_back(accepted);
        log("connection waits for a number: the table is full");
        // Rearming applies the shorter grace now that someone waits: with loginTimeoutMs 20000 the
        // limit drops to min(20000, 3000) = 3000, so a connection accepted at 10000 ms becomes due
        // at 13000 ms.
        armLoginDeadline();
        return;
    }
    turnAway(accepted);
}

bool TableServer::awaitingLogin(int number) const {
    // All three must hold: a socket under the number, the game counting the seat as connected, and
    // no login yet.
    return m_connections[static_cast<std::size_t>(number)] != nullptr &&
           m_game->sessions().players()[number].connected && !m_game->sessions().loggedIn(number);
}

bool TableServer::loginPending() const {
    for (int number = 1; number <= kPlayerRecords; ++number) {
        if (awaitingLogin(number)) {
            return true;
        }
    }
    return false;
}

int TableServer::loginLimitMs() const {
    // While someone waits for a number, a connection without a login has
    // less time before it gives its number up.
    return m_waiting.empty() || m_options.loginTimeoutMs <= 0
               ? m_options.loginTimeoutMs
               : std::min(m_options.loginTimeoutMs, kLoginGraceWhenWaitingMs);
}

void TableServer::turnAway(EventSocket* sock) {
    // Callbacks are cleared first, so the close below cannot reach forgetWaiting. The full message
    // is queued before the close, and deleteLater keeps the object alive until control returns to
    // the event loop.
    sock->onRead = nullptr;
    sock->onInfo = nullptr;
    sock->onDisconnect = nullptr;
    sock->send(QByteArray::fromStdString(wire::frame(HostGame::fullMessage())));
    sock->close();
    sock->deleteLater();
    log("connection refused: the table is full");
}

void TableServer::turnAwayWaitingWithoutHope() {
    // While any seated connection may still give its number up, the waiting keep their place.
    if (loginPending()) {
        return;
    }
    while (!m_waiting.empty()) {
        EventSocket* sock = m_waiting.front();
        m_waiting.pop_front();
        turnAway(sock);
    }
}

void TableServer::forgetWaiting(EventSocket* sock) {
    const auto found = std::find(m_waiting.begin(), m_waiting.end(), sock);
    // A socket that is not in the queue is left alone, so a repeated closed notice does nothing.
    if (found != m_waiting.end()) {
        m_waiting.erase(found);
        sock->onInfo = nullptr;
        sock->onDisconnect = nullptr;
        sock->onRead = nullptr;
        sock->deleteLater();
    }
}

void TableServer::letWaitingIn() {
    // The front connection is seated first, giving arrival order; when no number is free it stays
    // at the front of the queue.
    while (!m_waiting.empty()) {
        EventSocket* next = m_waiting.front();
        const int number = m_game->chooseConnectionNumber();
        if (number == kRefusedRecord) {
            return;
        }
        m_waiting.pop_front();
        seat(next, number);
    }
    turnAwayWaitingWithoutHope();
}

void TableServer::seat(EventSocket* accepted, int number) {
    // A stale socket object still stored under this number is released before the new one takes
    // its place.
    releaseConnection(number);
    m_connections[number] = accepted;
    m_framers[number] = wire::Framer();
    m_droppedLines[static_cast<std::size_t>(number)] = 0;
    m_sentCounts[static_cast<std::size_t>(number)] = 0;
    // The tag is how readConnection, peerClosed and connectionInfo find the number again;
    // swapNumbers rewrites it.
    accepted->tag = number;
    m_acceptedAtMs[static_cast<std::size_t>(number)] = m_clock.elapsed();
    accepted->onRead = [this](EventSocket* s, int count) { readConnection(s, count); };
    accepted->onDisconnect = [this](EventSocket* s) { peerClosed(s); };
    accepted->onInfo = [this](EventSocket* s, SocketInfo info, const QString& msg) {
        connectionInfo(s, info, msg);
    };
    m_game->connectionAccepted(number, accepted->hostName().toStdString());
    // Arming comes after the game hears of the connection, since awaitingLogin reads the game's
    // sessions for this number.
    armLoginDeadline();
}

void TableServer::releaseConnection(int number) {
    // An earlier connection of this number is closed already; its object goes.
    if (EventSocket* old = std::exchange(m_connections[number], nullptr)) {
        old->onInfo = nullptr;
        old->onDisconnect = nullptr;
        old->onRead = nullptr;
        old->deleteLater();
    }
}

void TableServer::readConnection(EventSocket* sender, int /*count*/) {
    const int number = sender->tag;
    // Reads from a socket that is no longer the one held under its tag (released or swapped away)
    // are ignored.
    if (number < 1 || number > kMaxConnections || m_connections[number] != sender) {
        return;
    }
    const QByteArray bytes = sender->receive();
    std::vector<std::string> messages;
    // feed returns false when a message or an unterminated run of bytes is too long; any messages
    // already cut are still queued before the close below.
    const bool withinLimit = m_framers[number].feed(bytes.toStdString(), messages);
    for (std::string& message : messages) {
        if (!m_received.append(number, std::move(message)) &&
            m_droppedLines[static_cast<std::size_t>(number)]++ == 0) {
            log("connection " + std::to_string(number) +
                " sends faster than the table takes its lines: lines dropped");
        }
    }
    if (!withinLimit) {
        log("connection " + std::to_string(number) +
            " cut off: a message too long or too much data without an end");
        sender->close();
    }
}

void TableServer::peerClosed(EventSocket* sender) {
    const int number = sender->tag;
    // Only a seat the game still counts as connected is closed here; the departure itself runs in
    // connectionInfo on the closed notice.
    if (number >= 1 && number <= kPlayerRecords && m_game->sessions().players()[number].connected) {
        sender->close();
    }
}

void TableServer::connectionInfo(EventSocket* sender, SocketInfo /*info*/, const QString& msg) {
    if (msg == QLatin1String(protocol::kSocketClosed)) {
        // Nothing a connection sent acts after it has gone.
        const int number = sender->tag;
        // Lines still queued from this number are dropped before departure, so none are handed to
        // the game afterwards.
        m_received.dropConnection(number);
        if (number >= 1 && number <= kPlayerRecords &&
            m_droppedLines[static_cast<std::size_t>(number)] > 0) {
            log("connection " + std::to_string(number) + ": " +
                std::to_string(m_droppedLines[static_cast<std::size_t>(number)]) +
                " lines dropped");
            m_droppedLines[static_cast<std::size_t>(number)] = 0;
        }
        m_game->departure(number);
        // The number just freed goes to the first waiting connection.
        letWaitingIn();
    }
}

void TableServer::send(int connection, const std::string& text) {
    EventSocket* sock =
        connection >= 1 && connection <= kPlayerRecords ? m_connections[connection] : nullptr;
    // An unknown number, an empty slot or a closed handle drops the message without a log entry.
    if (sock == nullptr || !sock->hasOpenHandle()) {
        return;
    }
    // No client takes a longer message: it is never sent.
    if (text.size() > wire::kMaxMessageBytes) {
        log("a message of " + std::to_string(text.size()) + " bytes to connection " +
            std::to_string(connection) + " was not sent");
        return;
    }
    sock->send(QByteArray::fromStdString(wire::frame(text)));
    // Only messages handed to the socket are counted; an oversized one that was refused is not.
    ++m_sentCounts[static_cast<std::size_t>(connection)];
    // A peer that does not read is not held in memory without end.
    if (sock->pendingOutput() > m_options.maxPendingOutput) {
        log("connection " + std::to_string(connection) + " closed: it does not read");
        sock->close();
    }
}

void TableServer::setTurnTimeoutMs(int ms) {
    // Stored in the options as well, so the fresh game made by shutdown gets the same limit.
    m_options.turnTimeoutMs = ms;
    m_game->setTurnTimeoutMs(ms);
}

void TableServer::armLoginDeadline() {
    const int limit = loginLimitMs();
    qint64 earliest = -1;
    for (int number = 1; number <= kPlayerRecords && limit > 0; ++number) {
        if (awaitingLogin(number)) {
            // For example, with a 3000 ms limit and connections accepted at 5000 and 6500 ms, the
            // earliest deadline is 8000; at clock 7000 the timer is set to 1000 ms, and an overdue
            // deadline gives 0.
            const qint64 due = m_acceptedAtMs[static_cast<std::size_t>(number)] + limit;
            earliest = earliest < 0 ? due : std::min(earliest, due);
        }
    }
    // With nobody awaiting a login, or no limit, the timer stops and no number can come free, so
    // the waiting are turned away.
    if (earliest < 0) {
        m_loginSweep.stop();
        turnAwayWaitingWithoutHope();
        return;
    }
    m_loginSweep.start(static_cast<int>(std::max<qint64>(0, earliest - m_clock.elapsed())));
}

void TableServer::closeSilentConnections() {
    const int limit = loginLimitMs();
    for (int number = 1; number <= kPlayerRecords && limit > 0; ++number) {
        if (!awaitingLogin(number)) {
            continue;
        }
        const qint64 age = m_clock.elapsed() - m_acceptedAtMs[static_cast<std::size_t>(number)];
        // The comparison is >=, so a sweep firing exactly at the deadline closes the connection.
        // The number is freed later, by the departure on its closed notice.
        if (age >= limit) {
            log("connection " + std::to_string(number) + " closed: no login");
            m_connections[static_cast<std::size_t>(number)]->close();
        }
    }
    // Nobody left to log in: armLoginDeadline turns the waiting away.
    armLoginDeadline();
}

void TableServer::swapNumbers(int a, int b) {
    auto swapAt = [a, b](auto& table) {
        std::swap(table[static_cast<std::size_t>(a)], table[static_cast<std::size_t>(b)]);
    };
    // Every per-number array is swapped together, so each socket keeps its framer, accepted time
    // and counters.
    swapAt(m_connections);
    swapAt(m_framers);
    swapAt(m_acceptedAtMs);
    swapAt(m_droppedLines);
    swapAt(m_sentCounts);
    // Lines already queued under either number would now be credited to the other connection, so
    // both are dropped.
    m_received.dropConnection(a);
    m_received.dropConnection(b);
    for (int number : {a, b}) {
        if (EventSocket* sock = m_connections[static_cast<std::size_t>(number)]) {
            sock->tag = number;
        }
    }
}

void TableServer::closeConnection(int connection) {
    if (connection >= 1 && connection <= kPlayerRecords && m_connections[connection]) {
        m_connections[connection]->close();
    }
}

void TableServer::timerChanged(Timer timer) {
    // QTimer::start restarts a running timer, so each change begins a full interval again.
    auto follow = [](QTimer& real, bool enabled, int intervalMs) {
        if (enabled) {
            real.start(intervalMs);
        } else {
            real.stop();
        }
    };
    switch (timer) {
    case Timer::Pause: {
        m_ownPause.stop();
        const std::optional<int> own =
            pauseAtOwnPace() ? ownPace(m_game->pauseTimer().tag) : std::optional<int>();
        // With an own pace, the table's pause timer stops. A positive value runs the one-shot; a
        // value of 0 leaves the pause open until continuePause.
        if (own) {
            m_pauseTimer.stop();
            if (*own > 0) {
                m_ownPause.start(*own);
            }
            break;
        }
        // The table's pause ticks at m_options.pauseMs, not at an interval from the game.
        follow(m_pauseTimer, m_game->pauseTimer().enabled, m_options.pauseMs);
        break;
    }
    case Timer::Computer:
        follow(m_computerTimer, m_game->computerTimer().enabled,
               m_game->computerTimer().intervalMs);
        break;
    case Timer::Turn:
        follow(m_turnTimer, m_game->turnTimer().enabled, m_game->turnTimer().intervalMs);
        break;
    }
}

void TableServer::linksWatched() {
    // A running second is not reset by repeated calls.
    if (!m_linkTimer.isActive()) {
        m_linkTimer.start();
    }
}

int TableServer::roundTripMs(int connection) {
    EventSocket* sock =
        connection >= 1 && connection <= kPlayerRecords ? m_connections[connection] : nullptr;
    // A number with no socket reports 0.
    return sock != nullptr ? sock->roundTripMs() : 0;
}

bool TableServer::pauseAtOwnPace() const {
    if (!ownPace || !m_game->pauseTimer().enabled || m_options.headless ||
        m_game->course().held()) {
        return false;
    }
    const HostGame::TableInfo info = m_game->tableInfo();
    // The own player's pace applies only when at most one person or watcher is counted at the
    // table.
    return info.people + info.watchers <= 1;
}

void TableServer::continuePause() {
    if (pauseAtOwnPace() && ownPace(m_game->pauseTimer().tag)) {
        // The one-shot is stopped first, so the pause is not finished a second time when it fires.
        m_ownPause.stop();
        m_game->finishPause();
    }
}

void TableServer::botSpeedRequested(int ms) {
    if (onBotSpeedRequest) {
        onBotSpeedRequest(ms);
    }
}

void TableServer::internalError(const std::string& text) {
    if (onInternalError) {
        onInternalError(QString::fromStdString(text));
    }
}

void TableServer::log(const std::string& line) {
    if (onLog) {
        onLog(QString::fromStdString(line));
    }
}

void TableServer::resumeGame(const KeptGame& game, int holdSeconds) {
    // The hold is counted in pause ticks: with 30 s and a pauseMs of 1000, 30 * 1000 / 1000 + 1 =
    // 31. std::max keeps a pauseMs of 0 from dividing by zero.
    m_game->resumeGame(game, holdSeconds * 1000 / std::max(m_options.pauseMs, 1) + 1);
    // The resumed game is written at once if a kept file is set.
    gameChanged();
}

void TableServer::gameChanged() {
    if (m_keptPath.isEmpty()) {
        return;
    }
    if (!m_game->course().gameStarted()) {
        // The game ended: nothing is left to resume.
        if (!m_keptText.empty()) {
            QFile::remove(m_keptPath);
            m_keptText.clear();
        }
        return;
    }
    QElapsedTimer clock;
    // The clock starts before encoding, so lastKeepNs covers both encoding and writing.
    clock.start();
    std::string text = keptgame::encode(m_game->keptGame());
    // Unchanged text is not written again.
    if (text == m_keptText) {
        return;
    }
    QString error;
    if (keptgamefile::save(m_keptPath, text, &error)) {
        m_keptText = std::move(text);
        m_keepFailing = false;
        m_lastKeepNs = clock.nsecsElapsed();
    } else if (!m_keepFailing) {
        m_keepFailing = true;
        log("the game could not be kept: " + error.toStdString());
        if (onKeepFailed) {
            onKeepFailed(error);
        }
    }
}

std::optional<TableServer::TakenBack> TableServer::takeBackCard() {
    const std::optional<std::size_t> seen = m_game->takeBackCard(1);
    if (!seen) {
        return std::nullopt;
    }
    // Both counts refer to connection 1, the table's own player.
    return TakenBack{*seen, m_sentCounts[1]};
}
