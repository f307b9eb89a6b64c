#pragma once

#include "gameinplay.h"
#include "playerhand.h"
#include "protocol.h"
#include "tableevents.h"
#include "tablepeople.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The client's model of the table: everything the host has told this client
// and what its player has chosen, with no widget in sight. It reads the
// host's messages one at a time and hands each to the part it is about:
// the people at the table, the game in play, or my hand; views draw the
// parts and hear of every change through the events.
class TableState {
public:
    static constexpr int kSeats = 4;
    static constexpr const char* kVersion = protocol::kVersion;

    TableState();
    TableState(const TableState&) = delete;
    TableState& operator=(const TableState&) = delete;

    // The events go here from now on (nowhere when null). The model does not
    // own them.
    void setEvents(TableEvents* events) { m_relay.setTarget(events); }
    // Forgets the table for a new one; keeps the player's name, options and
    // events.
    void reset();
    // The table as it stood after these lines of the host, read again from
    // a fresh model without a sound or a word; then the views are told of
    // it at once. Keeps the player's name, options, host flag and events.
    void replay(const std::vector<std::string>& lines);
    // The host has gone: the table stays in view, nothing can be played.
    void hostClosed();

    // The host's messages this model handles.
    static std::vector<protocol::Command> handledCommands();
    // One message the protocol has read and checked, handed to the part it
    // is about; the views hear of the change. A dispatcher that routes by
    // command keeps the handler of each, so that every message is looked
    // up once.
    using Handler = std::function<void(const protocol::Message&)>;
    Handler handlerOf(protocol::Command command);
    // Answers whether the message was one of the model's.
    bool handle(const protocol::Message& message);
    // Reads and handles one received line; answers whether it was one of
    // the model's messages with its fields in order.
    bool apply(std::string_view line);

    // This copy hosts (it may start games and remove players).
    void setHostFlag(bool host);

    TablePeople& people() { return m_people; }
    const TablePeople& people() const { return m_people; }
    GameInPlay& game() { return m_game; }
    const GameInPlay& game() const { return m_game; }
    PlayerHand& hand() { return m_hand; }
    const PlayerHand& hand() const { return m_hand; }

    // A seat's name, counts and cards left, in words.
    std::string seatSummary(int seat) const { return m_game.seatSummary(seat, m_hand.count()); }

private:
    struct Handlers;
    struct Route;
    using Message = protocol::Message;
    static const Route* routeOf(protocol::Command command);
    void run(const Route& route, const Message& message);
    void onStartGame(const Message& message);
    void onStartRound(const Message& message);
    void onNextPlayer(const Message& message);
    void onGameStats(const Message& message);
    // My cards: the first after a round's start are the deal, kept for the
    // check of the game's deals.
    void onMyCards(const Message& message);

    TableEventsRelay m_relay;
    TablePeople m_people;
    GameInPlay m_game;
    PlayerHand m_hand;
    int m_dealRound = 0; // a round just started, its deal still to come
};
