#pragma once

#include "players.h"
#include "round.h"

#include <cstdint>
#include <string>

// What the game asks of the world around it: sockets, timers and the person
// at the host. TableServer carries these out with EventSocket and
// QTimer; tests and benchmarks carry them out in memory.
class HostEvents {
public:
    virtual ~HostEvents() = default;
    // One message to one connection: its text without the end byte.
    virtual void send(int connection, const std::string& text) = 0;
    // Close a connection; its "Socket Closed" report comes back as
    // HostGame::departure.
    virtual void closeConnection(int connection) = 0;
    // The connections holding numbers a and b (either may be nobody) trade
    // numbers: from now on each sends and receives under its new number,
    // and what either sent before and is still waiting is dropped.
    virtual void swapNumbers(int /*a*/, int /*b*/) {}
    // A timer was started (counting from zero) or stopped; its state is in
    // HostGame::pauseTimer(), computerTimer() or turnTimer().
    enum class Timer { Pause, Computer, Turn };
    virtual void timerChanged(Timer timer) = 0;
    // The delay of the computer players, read at every arming.
    virtual int botSpeedMs() = 0;
    // Connection 1 asked for another bot speed.
    virtual void botSpeedRequested(int /*ms*/) {}
    // Something that should never happen ("... Contact Orvane").
    virtual void internalError(const std::string& text) = 0;
    // One line for the host's log: connections, departures, games, rounds.
    virtual void log(const std::string& /*line*/) {}
    // Whether log lines are wanted at all: none is made when not.
    virtual bool wantsLog() { return true; }
    // A log line, made only when log lines are wanted.
    template <typename Make> void logLine(Make&& make) {
        if (wantsLog()) {
            log(make());
        }
    }
    // Milliseconds on a clock that only goes forward, for rate limits.
    virtual std::int64_t nowMs();
    // The calendar's time, seconds since 1970 (UTC): when a game started.
    virtual std::int64_t wallSeconds();
    // How many messages a connection has been sent since it came; a
    // solo game's undo counts the ones its player had seen.
    virtual std::size_t sentCount(int /*connection*/) { return 0; }
    // A copy at the table now watches its link: the host's second for
    // links (HostGame::tickLinks) runs from now until it answers false.
    virtual void linksWatched() {}
    // The connection's round trip as the system measures it, in ms; 0 when
    // unknown.
    virtual int roundTripMs(int /*connection*/) { return 0; }
    // The game may have changed (a card, a pass, a round, a seat): a host
    // that keeps its game on disk keeps it now.
    virtual void gameChanged() {}
    // A Strong computer seat's card (or, with `pass`, its three cards to
    // pass) is to be searched for, from this position. A host that answers
    // true searches elsewhere (off its own thread) and hands the card to
    // HostGame::searchDone, the pass to HostGame::passSearchDone; on false
    // the game searches at once.
    struct SearchRequest {
        hearts::Round round;
        int seat = 0;
        int roundNumber = 0;
        std::uint64_t seed = 0;
        std::uint64_t serial = 0; // only the latest search's answer counts
        hearts::Level level = hearts::Level::Strong;
        bool pass = false;
    };
    virtual bool startSearch(const SearchRequest& /*request*/) { return false; }
};

// Why the pause timer runs, as its tag: the next round after ten ticks, the
// next trick's lead after three, the next turn one tick after the queen; a
// resumed game held until its people are back.
enum class Pause : int { None = 0, Held = 1, NextRound = 2, NextTrick = 3, AfterQueen = 4 };

// What the computer's timer is armed for: nothing yet (its first expiry
// after the host starts only switches it off), or a computer move.
enum class ComputerTimerTag : int { Idle = 0, Move = 2 };
// The turn timer runs out a person's time to move.
enum class TurnTimerTag : int { Idle = 0, Deadline = 1 };

// A timer as the rules see it: on or off, its interval and its tag.
template <typename Tag> struct GameTimer {
    bool enabled = false;
    int intervalMs = 1000;
    Tag tag{};
};
