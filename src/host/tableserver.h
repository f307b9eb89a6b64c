#pragma once

#include "hostgame.h"

#include "eventsocket.h"
#include "receivedlist.h"
#include "tablediscovery.h"
#include "wiremessage.h"

#include <QElapsedTimer>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

// The table host: listens for connections, cuts what they send into the
// received list, and runs the game's rules with real sockets and timers.
// A connection that comes while every number is taken waits, in the order
// it came, for the next number freed; one that has not logged in gives its
// number up at its login deadline, sooner when someone waits.
class TableServer : public QObject, private HostEvents {
    Q_OBJECT
public:
    struct Options {
        QString port = QString::number(protocol::kPort);
        // The address to listen on: empty for every one, "127.0.0.1" for
        // this machine only.
        QString bindAddress;
        // No player of its own (hearts-server): see HostGame::setHeadless.
        bool headless = false;
        // A connection that has not logged in this long is closed; a person
        // whose move waits this long has it made (HostGame). 0: no limit.
        int loginTimeoutMs = 20000;
        int turnTimeoutMs = 60000;
        // A connection with this much written but not yet sent is closed.
        qint64 maxPendingOutput = 256 * 1024;
        // What one connection may have relayed: a burst, then lines a second.
        double relayBurst = TableSessions::kRelayBurst;
        double relayPerSecond = TableSessions::kRelayPerSecond;
        int receiveTickMs = 10;
        int pauseMs = 1000;
    };

    // A connection's received list holds at most this many lines.
    static constexpr std::size_t kMaxReceivedLines = 256;
    // A connection waits for a number only while one of the nine has not
    // logged in (it may give its number up at its login deadline), and at
    // most this many wait; otherwise the table answers at once that it is
    // full, as it does to those still waiting once nobody is left to log in.
    static constexpr std::size_t kMaxWaiting = 16;
    // While someone waits, a connection that has not logged in this long
    // (a copy of the game logs in at once) gives its number up.
    static constexpr int kLoginGraceWhenWaitingMs = 3000;
    // Each connection's send buffer in the system: plenty for the game.
    static constexpr int kSendBufferBytes = 64 * 1024;

    explicit TableServer(Options options, QObject* parent = nullptr);
    explicit TableServer(QObject* parent = nullptr) : TableServer(Options{}, parent) {}
    ~TableServer() override;

    // Switches the listening socket on; throws SocketException when the port
    // cannot be opened.
    void startListening();
    // Closes the table: no more listening or announcing, every connection
    // closed (their players see the host go), a fresh game for next time.
    void shutdown();
    bool listening() const { return m_listener.listening(); }
    // The time limits from now on.
    void setLoginTimeoutMs(int ms) { m_options.loginTimeoutMs = ms; }
    void setTurnTimeoutMs(int ms);
    // Listens on another port from now on (before startListening).
    void setPort(const QString& port) { m_options.port = port; }
    void setBindAddress(const QString& address) { m_options.bindAddress = address; }
    quint16 listeningPort() const { return m_listener.listeningPort(); }
    // Tells the local network about the table every two seconds.
    void startAnnouncing(const QString& tableName,
                         TableAnnouncer::Options options = TableAnnouncer::Options{});
    void stopAnnouncing();
    bool announcing() const;

    // The bot speed of the person at the host, read at every arming.
    std::function<int()> botSpeed = [] { return 1000; };
    // Connection 1 asked for another bot speed (a headless host follows it).
    std::function<void(int)> onBotSpeedRequest;
    // The table's own player sets the pace of the pauses after a trick and
    // after a round while nobody else is at the table (a solo game): how
    // long the pause stays in ms, 0 until continuePause(); no value leaves
    // the table's own pause. With a guest or a watcher the table's pauses
    // hold for everyone.
    std::function<std::optional<int>(Pause)> ownPace;
    // The table's own player asked the game on: a pause of its own pace ends.
    void continuePause();
    // Whether the pause running now keeps the own player's pace.
    bool pauseAtOwnPace() const;
    // Log lines and "Contact Orvane" texts.
    std::function<void(const QString&)> onLog;
    std::function<void(const QString&)> onInternalError;

    const HostGame& game() const { return *m_game; }
    // The game is kept in this file after every change, and the file
    // removed once the game has ended; empty: not kept.
    void setKeptGameFile(const QString& path) { m_keptPath = path; }
    const QString& keptGameFile() const { return m_keptPath; }
    // Takes up a kept game (HostGame::resumeGame) before anyone comes; it
    // waits holdSeconds at most for its people.
    void resumeGame(const KeptGame& game, int holdSeconds);
    // The table's own player claims the rest of the round.
    void claimRest() { m_game->claimRest(1); }
    // The table's own player plays a round's deal again (a practice game).
    void replayDeal(const std::string& starter, int playTo, const hearts::RoundRecord& deal) {
        m_game->replayDeal(starter, playTo, deal);
    }
    // The table's own player takes back their last card of the round, with
    // the computer cards after it (HostGame::takeBackCard): how many
    // messages they had been sent when they played it, and how many now.
    struct TakenBack {
        std::size_t seenBefore = 0;
        std::size_t sentNow = 0;
    };
    std::optional<TakenBack> takeBackCard();
    // The kept file could not be written (said once until it can again).
    std::function<void(const QString&)> onKeepFailed;
    // The time the last keeping took, and its size.
    qint64 lastKeepNs() const { return m_lastKeepNs; }
    std::size_t keptBytes() const { return m_keptText.size(); }
    // How the computer plays each seat from the next card on.
    void setLevels(const ComputerSeats::Levels& levels) { m_game->setLevels(levels); }
    void setTableRules(std::optional<hearts::HouseRules> rules) { m_game->setTableRules(rules); }
    void setHintsAllowed(bool allowed) { m_game->setHintsAllowed(allowed); }
    void setEndWithoutPoints(bool on) {
        m_endWithoutPoints = on;
        m_game->course().setEndWithoutPoints(on);
    }
    // Lines of a connection waiting for their turn.
    std::size_t pendingLines(int number) const { return m_received.size(number); }
    // Connections waiting for a number.
    std::size_t waitingConnections() const { return m_waiting.size(); }

private:
    void acceptConnection(EventSocket* sender);
    // Gives a connection its number, or keeps it waiting, or turns it away.
    void admit(EventSocket* accepted);
    void seat(EventSocket* accepted, int number);
    void letWaitingIn();
    void forgetWaiting(EventSocket* sock);
    // Whether connection `number` holds a number but has not logged in yet,
    // and whether any does.
    bool awaitingLogin(int number) const;
    bool loginPending() const;
    // How long a connection may stay without a login now (0: for ever).
    int loginLimitMs() const;
    // Tells a connection without a number that the table is full, and closes it.
    void turnAway(EventSocket* sock);
    // Turns every waiting connection away once no number can come free.
    void turnAwayWaitingWithoutHope();
    // The login deadline timer, set for the earliest connection due.
    void armLoginDeadline();
    void readConnection(EventSocket* sender, int count);
    void peerClosed(EventSocket* sender);
    void connectionInfo(EventSocket* sender, SocketInfo info, const QString& msg);
    void releaseConnection(int number);
    void dropConnections();
    void closeSilentConnections();

    // HostEvents
    void send(int connection, const std::string& text) override;
    void closeConnection(int connection) override;
    void swapNumbers(int a, int b) override;
    void timerChanged(Timer timer) override;
    int botSpeedMs() override { return botSpeed(); }
    void botSpeedRequested(int ms) override;
    void internalError(const std::string& text) override;
    void log(const std::string& line) override;
    bool wantsLog() override { return static_cast<bool>(onLog); }
    bool startSearch(const SearchRequest& request) override;
    void linksWatched() override;
    int roundTripMs(int connection) override;
    void gameChanged() override;
    std::size_t sentCount(int connection) override {
        return connection >= 1 && connection <= kPlayerRecords
                   ? m_sentCounts[static_cast<std::size_t>(connection)]
                   : 0;
    }

    Options m_options;
    EventSocket m_listener;
    std::unique_ptr<HostGame> m_game;
    // The Strong seats search here, one at a time, never on the thread of
    // the sockets and the window.
    QThreadPool m_searches;
    ReceivedList m_received;
    QTimer m_pauseTimer;
    // The own player's pace: one shot that ends the pause.
    QTimer m_ownPause;
    QTimer m_computerTimer;
    QTimer m_turnTimer;
    // The second of watched links, while a copy at the table watches one.
    QTimer m_linkTimer;
    // Due when the earliest connection without a login runs out of time.
    QTimer m_loginSweep;
    std::deque<EventSocket*> m_waiting;
    std::array<qint64, kPlayerRecords + 1> m_acceptedAtMs{};
    QElapsedTimer m_clock;
    std::array<EventSocket*, kPlayerRecords + 1> m_connections{};
    std::array<wire::Framer, kPlayerRecords + 1> m_framers{};
    // Lines dropped per connection because its received list was full.
    std::array<std::size_t, kPlayerRecords + 1> m_droppedLines{};
    // Messages sent to each connection since it came.
    std::array<std::size_t, kPlayerRecords + 1> m_sentCounts{};
    QString m_tableName;
    TableAnnouncer* m_announcer = nullptr;
    // The kept game: its file, the text last written there, whether the
    // last write failed.
    bool m_endWithoutPoints = false;
    QString m_keptPath;
    std::string m_keptText;
    bool m_keepFailing = false;
    qint64 m_lastKeepNs = 0;
};
