#pragma once

#include "computerseats.h"
#include "gamecourse.h"
#include "hostevents.h"
#include "keptgame.h"
#include "playertable.h"
#include "tablesessions.h"

#include "protocol.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The table host's rules, put together: the people at the table
// (TableSessions), the course of a game (GameCourse) and the computer
// players (ComputerSeats), each holding its own state. Here every request a
// connection sends is read, held to who may make it and handed to the part
// it is for. Plain C++ without sockets or timers; every input is a call (a
// received line, an accepted or closed connection, a timer expiry) and
// every output goes through HostEvents.
class HostGame {
public:
    static constexpr const char* kVersion = protocol::kVersion;

    explicit HostGame(HostEvents& events);
    // The parts hold this object's members' addresses.
    HostGame(const HostGame&) = delete;
    HostGame& operator=(const HostGame&) = delete;

    // --- connections ---
    // The number for a connection that is waiting (TableSessions).
    int chooseConnectionNumber() { return m_sessions.chooseConnectionNumber(); }
    // The connection was accepted onto its number.
    void connectionAccepted(int number, const std::string& address = std::string()) {
        m_sessions.connectionAccepted(number, address);
    }
    // The connection turned away on record 10 gets its answer.
    static std::string fullMessage() { return protocol::build(protocol::Command::Full); }
    // A received line from a connection: read and checked by the protocol,
    // held to who may ask it, and handled (requests.cpp).
    void receive(int connection, std::string_view line);
    // The connection of a number reported "Socket Closed".
    void departure(int number);
    // The commands the host handles.
    static std::vector<protocol::Command> handledCommands();

    // --- timers ---
    void pauseTimerExpired() {
        m_course.pauseTimerExpired();
        m_events.gameChanged();
    }
    void finishPause() {
        m_course.finishPause();
        m_events.gameChanged();
    }
    void computerTimerExpired() {
        m_computers.timerExpired();
        m_events.gameChanged();
    }
    void turnTimerExpired() {
        m_course.turnTimerExpired();
        m_events.gameChanged();
    }
    // The host's second for watched links (TableSessions::tickLinks): it
    // runs only while it answers true.
    bool tickLinks() { return m_sessions.tickLinks(); }
    bool linksWatched() const { return m_sessions.linksWatched(); }
    const GameTimer<Pause>& pauseTimer() const { return m_course.pauseTimer(); }
    const GameTimer<ComputerTimerTag>& computerTimer() const { return m_computers.timer(); }
    const GameTimer<TurnTimerTag>& turnTimer() const { return m_course.turnTimer(); }
    // A search started through HostEvents::startSearch found its card.
    void searchDone(const HostEvents::SearchRequest& request, int slot) {
        m_computers.searchDone(request, slot);
        m_events.gameChanged();
    }
    // A searched pass started through HostEvents::startSearch is chosen.
    void passSearchDone(const HostEvents::SearchRequest& request, const std::array<int, 3>& pass) {
        m_computers.passSearchDone(request, pass);
        m_events.gameChanged();
    }

    // A seat's player claims the rest of the round (GameCourse::claim); a
    // refusal is told to them alone.
    void claimRest(int seat) {
        const std::string refusal = m_course.claim(seat);
        if (!refusal.empty()) {
            m_sessions.sendTo(seat,
                              protocol::build(protocol::Command::Chat, 0, refusal + "|clBlue"));
        }
        m_events.gameChanged();
    }

    // A practice game whose first round deals the hands of a round played
    // before (GameCourse::startReplay), started by the table's own player.
    void replayDeal(const std::string& starter, int playTo, const hearts::RoundRecord& deal) {
        m_takeBackPoints.clear();
        m_computers.setLevels(m_levels);
        m_course.startReplay(starter, playTo, deal);
        m_events.gameChanged();
    }

    // --- a card taken back (takeback.cpp) ---
    // Whether the person at the host may take cards back: alone at the
    // table, nobody watching (a solo game).
    bool takeBackOffered() const;
    // Takes back the seat's last card of this round with every computer
    // card after it: the game as it stood when that card came, its
    // generator too, so the computers answer whatever comes next. Answers
    // how many messages the seat had been sent by then; nothing when there
    // is no card to take back.
    std::optional<std::size_t> takeBackCard(int seat);

    // --- a game kept on disk (keep.cpp) ---
    // The game in progress as it stands, the generator's state with it.
    KeptGame keptGame() const;
    // Takes up a kept game: its state, its generator, its seats kept for
    // their people (TableSessions::resumeSeats). Nothing moves until those
    // people are back, or for holdTicks pause ticks at most; a hosting program waits
    // only for its own player.
    void resumeGame(const KeptGame& game, int holdTicks);

    // --- the table's settings ---
    // A headless host (hearts-server) has no player of its own: connection
    // 1 is a remote player like any other, whose seat the computer takes
    // over when the player drops. In a hosting program it is the person at
    // the host, and the table ends with them.
    void setHeadless(bool headless) { m_sessions.setHeadless(headless); }
    void setTurnTimeoutMs(int ms) { m_course.setTurnTimeoutMs(ms); }
    void setRelayLimits(double burst, double perSecond) {
        m_sessions.setRelayLimits(burst, perSecond);
    }
    void setTableRules(std::optional<hearts::HouseRules> rules) { m_course.setTableRules(rules); }
    void setHintsAllowed(bool allowed) { m_course.setHintsAllowed(allowed); }
    // How the computer plays each seat; a resumed game plays on with its
    // own until the next game starts.
    void setLevels(const ComputerSeats::Levels& levels) {
        m_levels = levels;
        m_computers.setLevels(levels);
    }

    // --- the parts, for the host's window and for tests ---
    const TableSessions& sessions() const { return m_sessions; }
    const GameCourse& course() const { return m_course; }
    GameCourse& course() { return m_course; }
    const ComputerSeats& computers() const { return m_computers; }
    ComputerSeats& computers() { return m_computers; }

    // What the table's announcement tells the network.
    struct TableInfo {
        std::string hostName; // connection 1's player
        int people = 0;       // seats played by people
        int watchers = 0;
        bool inGame = false;
    };
    TableInfo tableInfo() const;

private:
    // A resumed game goes on once everyone it waits for is back.
    void releaseHoldWhenBack();
    // --- request handlers: the fields are checked, the sender may ask ---
    struct Requests;
    void onLogin(int sender, const protocol::Message& message);
    void onKick(int sender, const protocol::Message& message);
    void onBotSpeed(int sender, const protocol::Message& message);
    void onChat(int sender, const protocol::Message& message);
    void onAction(int sender, const protocol::Message& message);
    void onJustWatch(int sender, const protocol::Message& message);
    void onChatterSound(int sender, const protocol::Message& message);
    void onStartGame(int sender, const protocol::Message& message);
    void onPass(int sender, const protocol::Message& message);
    void onPlay(int sender, const protocol::Message& message);
    void onFeatures(int sender, const protocol::Message& message);
    void onClaimRest(int sender, const protocol::Message& message);
    void onAlive(int sender, const protocol::Message& message);
    void onRejoin(int sender, const protocol::Message& message);

    HostEvents& m_events;
    TableSessions m_sessions;
    GameCourse m_course;
    ComputerSeats m_computers;
    // The game as it stood before each card the solo player played this
    // round, with the messages they had been sent by then.
    struct TakeBackPoint {
        KeptGame game;
        std::size_t seen = 0;
    };
    std::vector<TakeBackPoint> m_takeBackPoints;
    ComputerSeats::Levels m_levels{};
};
