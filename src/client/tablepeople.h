#pragma once

#include "protocol.h"
#include "seatmap.h"
#include "tableevents.h"

#include <array>
#include <string>
#include <vector>

// The people at the table as this client knows them: my name, number and
// seat, who sits where (a person, the computer, or nobody yet), who just
// watches, the watchers, and whether this copy hosts. Seats are numbered
// 1..4 as the host numbers them; views map them to display positions with
// `seatMap`.
class TablePeople {
public:
    static constexpr int kSeats = 4;
    static constexpr const char* kWaiting = "<Waiting>";

    // Who a seat's name stands for.
    enum class Occupant { Waiting, Computer, Person };
    struct Seat {
        Occupant occupant = Occupant::Waiting;
        std::string name; // a person's name
        bool watching = false;
    };

    explicit TablePeople(TableEvents& events) : m_events(&events) {}

    // --- the host's messages ---
    void onSendLoginInfo(const protocol::Message& message);
    void onNewPlayer(const protocol::Message& message);
    void onPlayerGone(const protocol::Message& message);
    void onJustWatching(const protocol::Message& message);
    void onOtherVersion(const protocol::Message& message);
    void onFeatures(const protocol::Message& message);
    void onWrongVersion(const protocol::Message& message);
    void onFull(const protocol::Message& message);
    // A watched link (the host said "link"): whose connection is quiet, and
    // this seat's token for coming back.
    void onQuiet(const protocol::Message& message);
    // The host is there: any line says as much to whoever watches the link
    // (LinkKeeper); the model has nothing to change.
    void onAlive(const protocol::Message& /*message*/) {}
    void onToken(const protocol::Message& message);
    // A game starts: the computer plays every other seat nobody has taken,
    // and my own seat is mine to play again.
    void gameStarted();
    // A game runs that I came into: the computer plays every seat nobody
    // has taken.
    void gameJoined();
    void hostClosed() { m_connected = false; }

    // --- the player's input ---
    void setPlayerName(const std::string& name) { m_playerName = name; }
    void setHostFlag(bool host) { m_hostFlag = host; }
    // Options > "Just Watch": asks the host; its answer moves the mark.
    void justWatchClicked();
    // The host's seat popup: remove, or let the computer play the seat or
    // give it back.
    void kickConnection(int number);
    void setSeatWatching(int seat, protocol::WatchMode mode);

    // --- what the views draw ---
    const std::string& playerName() const { return m_playerName; }
    int mySeat() const { return m_mySeat; }
    bool connected() const { return m_connected; }
    bool hostFlag() const { return m_hostFlag; }
    // The host judges a claim of the rest of a round from this copy: it
    // said so when asked (CMD_features).
    bool claimsOffered() const { return m_claimsOffered; }
    // The host reads the turn a card is for, and watches this copy's link
    // (it said "turns", "link").
    bool turnsOffered() const { return m_turnsOffered; }
    bool linkOffered() const { return m_linkOffered; }
    // The seat's token the host gave, presented (CMD_rejoin) before the
    // login on a new connection; kept across a new table for that.
    const std::string& rejoinToken() const { return m_token; }
    void keepRejoinToken(const std::string& token) { m_token = token; }
    // How long the host has not heard a connection, in seconds; 0 while it
    // has.
    int quietSeconds(int number) const;
    // The words a seat's quiet shows: "Bob's connection is not
    // answering… (12 s)"; empty while it answers.
    std::string quietText(int seat) const;
    // Claims the rest of the round at the table (asking first, once,
    // whether the host judges claims). Answers whether the host is known
    // to; when not, only its answer (CMD_features) will tell.
    bool claimRest();
    // The features this copy asks its host for at its login.
    static std::string featuresAsked();
    static bool isSeat(int seat) { return seat >= 1 && seat <= kSeats; }
    bool seated() const { return isSeat(m_mySeat); }
    bool justWatching() const { return m_justWatching; }
    const SeatMap& seatMap() const { return m_seatMap; }
    const Seat& seat(int seat) const { return m_seats[static_cast<std::size_t>(seat)]; }
    // The text a seat's name shows.
    std::string seatName(int seat) const;
    // Who a sentence names for a seat: "You" for the player's own.
    std::string subjectOf(int seat) const;
    // The names at the other seats, people and computer players alike: the
    // opponents a finished game is counted against.
    std::vector<std::string> opponentNames() const;
    // "<number>: <name>" per watcher.
    const std::vector<std::string>& watchers() const { return m_watchers; }

private:
    Seat& seatAt(int seat) { return m_seats[static_cast<std::size_t>(seat)]; }
    std::string fallbackName(int seat) const;
    TableEvents& events() const { return *m_events; }

    TableEvents* m_events;
    std::string m_playerName;
    int m_mySeat = 0;
    bool m_connected = false;
    bool m_hostFlag = false;
    bool m_claimsOffered = false;
    bool m_turnsOffered = false;
    bool m_linkOffered = false;
    std::string m_token;
    std::array<int, 10> m_quietSeconds{};
    bool m_justWatching = false;
    SeatMap m_seatMap;
    std::array<Seat, kSeats + 1> m_seats{};
    std::vector<std::string> m_watchers;
};
