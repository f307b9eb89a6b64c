#pragma once

#include "hostevents.h"
#include "playertable.h"

#include <array>
#include <cstdint>

class GameCourse;
class TableSessions;

// The computer players of the table: every seat nobody plays gets its pass
// and its cards from the level set for it (Classic or Strong), made into
// the same moves a person's request makes. A card waits for the computer's
// timer (the bot speed); a Strong seat's search may run elsewhere and come
// back through searchDone.
class ComputerSeats {
public:
    // How the computer plays each seat 1..4 (Classic unless set).
    using Levels = std::array<hearts::Level, kSeats + 1>;

    ComputerSeats(HostEvents& events, const TableSessions& sessions, GameCourse& course);

    void setLevels(const Levels& levels) { m_levels = levels; }
    const Levels& levels() const { return m_levels; }
    // A game starts: the Strong seats decide from its seed, and no search
    // of an earlier game counts.
    void newGame(std::uint32_t seed);
    std::uint32_t gameSeed() const { return m_gameSeed; }

    // A computer seat passes now (when it has not yet).
    void pass(int seat);
    // A computer seat plays its card now.
    void play(int seat);
    // The computer moves for a seat now: its pass, or its card when it is
    // the seat's turn.
    void move(int seat);
    // A computer seat is to play (or, in the passing, to pass): its move
    // comes when the timer runs out, at the bot speed, or later while the
    // seat's player may be on the way back (TableSessions::returnGraceMs).
    void arm(int seat);
    void stop();
    void timerExpired();
    const GameTimer<ComputerTimerTag>& timer() const { return m_timer; }
    // A search started through HostEvents::startSearch found its card: it is
    // played when the table is still where the search began.
    void searchDone(const HostEvents::SearchRequest& request, int slot);
    // The same for a searched pass: made when the seat is still to pass
    // the hand the search saw.
    void passSearchDone(const HostEvents::SearchRequest& request, const std::array<int, 3>& pass);
    // The searched pass of a request (on any thread).
    static std::array<int, 3> searchPass(const HostEvents::SearchRequest& request);
    // The name the computer goes by in a seat, for the winner's message.
    static const char* nameOf(int seat);

private:
    bool playsStrong(int seat) const;
    // A computer seat of a level that searches its pass.
    bool searchesPass(int seat) const;

    HostEvents& m_events;
    const TableSessions& m_sessions;
    GameCourse& m_course;
    Levels m_levels{};
    // The generator's seed when the game started: the Strong seats' own
    // decisions draw from it, never from the game's generator.
    std::uint32_t m_gameSeed = 0;
    // Counts the searches started and the games started: an answer from
    // before either is not for this table.
    std::uint64_t m_searchSerial = 0;
    // On at creation with tag 0: its first expiry only switches it off.
    GameTimer<ComputerTimerTag> m_timer{true, 1000, ComputerTimerTag::Idle};
};
