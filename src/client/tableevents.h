#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The sound of a moment of the game; the program plays its recording.
enum class Cue : std::uint8_t {
    Entered,
    Turn,
    TurnNew,
    PlaceCard,
    Queen,
    TurnOverGood,
    TurnOverBad,
    RoundOver,
    Winner,
    Error,
    Click,
    // The first heart of a round ("Oooh"), the queen of spades taken ("Oh No").
    HeartsBroken,
    QueenTaken,
};
// The name of a cue's recording: "ENTERED", "TURNNEW" ...
const char* recordingOf(Cue cue);

// A game I sat in has ended: my own win, or another's.
struct GameResult {
    bool mine = false;
    std::string winner; // the winner's name as the host gave it
};

// Cards that moved at the table, as the model learned it: what a view may
// show moving. Seats are the host's 1..4.
struct TableMove {
    enum class Kind : std::uint8_t {
        // A new round, a new table or the host gone: nothing moves on.
        Reset,
        // A hand dealt to me: `cards`.
        Dealt,
        // My three cards passed on, `direction` 1 left, 2 right, 3 across.
        Passed,
        // Three cards passed to me, in the same direction.
        Received,
        // `seat` played `cards[0]` to the trick.
        Played,
        // The trick on the table (`trick`, by seat) goes to its taker `seat`.
        Swept,
    };
    Kind kind = Kind::Reset;
    int seat = 0;
    int direction = 0;
    std::vector<int> cards;
    std::array<int, 5> trick{};
};

// What the table's model says to the world around it: the line to the host,
// the lines, sounds and boxes for the player, and the moments the program
// acts on. Every call may be left as it is here: nothing happens.
class TableEvents {
public:
    virtual ~TableEvents() = default;
    virtual void send(const std::string& /*line*/) {}
    // A chat line ("0+" and a text) for the chat view.
    virtual void statusLine(const std::string& /*line*/) {}
    virtual void sound(Cue /*cue*/) {}
    virtual void messageBox(const std::string& /*text*/) {}
    // Anything the views draw may have changed.
    virtual void changed() {}
    // Cards moved: said before the change that comes of it.
    virtual void moved(const TableMove& /*move*/) {}
    // My turn to play has come: the host named my seat, or gave the turn
    // back after a card it refused.
    virtual void myTurnCame() {}
    // The own arrival: the settings file is applied now.
    virtual void ownArrival() {}
    virtual void watchersChanged() {}
    // The start button was pressed while connected.
    virtual void startDialogRequested() {}
    virtual void gameRecorded(const GameResult& /*result*/) {}
    // The host turned this client away.
    virtual void tableFull() {}
    // A game has ended, for everyone at the table.
    virtual void gameOver() {}
    // What a screen reader says as it happens: each status, each card
    // played, a trick's taker and points, a round's scores, the winner.
    virtual void announce(const std::string& /*text*/) {}
};

// Passes every event on to a listener that may change, or to nobody: the
// parts of the model speak through one of these and never hold the
// listener itself.
class TableEventsRelay : public TableEvents {
public:
    TableEventsRelay() = default;
    TableEventsRelay(const TableEventsRelay&) = delete;
    TableEventsRelay& operator=(const TableEventsRelay&) = delete;
    void setTarget(TableEvents* target) { m_target = target != nullptr ? target : &m_silent; }
    // Where the events go now (a silent target when none was set).
    TableEvents* target() const { return m_target; }
    void send(const std::string& line) override { m_target->send(line); }
    void statusLine(const std::string& line) override { m_target->statusLine(line); }
    void sound(Cue cue) override { m_target->sound(cue); }
    void messageBox(const std::string& text) override { m_target->messageBox(text); }
    void changed() override { m_target->changed(); }
    void moved(const TableMove& move) override { m_target->moved(move); }
    void myTurnCame() override { m_target->myTurnCame(); }
    void ownArrival() override { m_target->ownArrival(); }
    void watchersChanged() override { m_target->watchersChanged(); }
    void startDialogRequested() override { m_target->startDialogRequested(); }
    void gameRecorded(const GameResult& result) override { m_target->gameRecorded(result); }
    void tableFull() override { m_target->tableFull(); }
    void gameOver() override { m_target->gameOver(); }
    void announce(const std::string& text) override { m_target->announce(text); }

private:
    TableEvents m_silent;
    TableEvents* m_target = &m_silent;
};
