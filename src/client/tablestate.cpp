/*
 * Holds the client's table model and routes each host message to the part it concerns. Those parts
 * are the people, the game, or my hand, and cues are also mapped to the names of their recordings.
 * A constexpr table pairs each command with a plain function that calls one part's member, or a
 * TableState method when several parts must act in order. handle, apply and handlerOf all look a
 * command up in that table, run its handler, then tell the views of a change through the shared
 * relay. reset rebuilds every part while keeping the player's name, options and extra hands.
 * replay also mutes the relay while it re-reads past lines.
 */
#include "tablestate.h"

#include <bit>
#include <utility>

// Each cue names its recording; a value not listed gives an empty string.
const char* recordingOf(Cue cue) {
    switch (cue) {
    case Cue::Entered:
        return "ENTERED";
    case Cue::Turn:
        return "TURN";
    case Cue::TurnNew:
        return "TURNNEW";
    case Cue::PlaceCard:
        return "PLACECARD";
    case Cue::Queen:
        return "QUEEN";
    case Cue::TurnOverGood:
        return "TURNOVERGOOD";
    case Cue::TurnOverBad:
        return "TURNOVERBAD";
    case Cue::RoundOver:
        return "ROUNDOVER";
    case Cue::Winner:
        return "WINNER";
    case Cue::Error:
        return "ERROR";
    case Cue::Click:
        return "CLICK";
    case Cue::HeartsBroken:
        return "WAVE15";
    case Cue::QueenTaken:
        return "WAVE12";
    }
    return "";
}

TableState::TableState()
    : m_people(m_relay), m_game(m_relay, m_people), m_hand(m_relay, m_people, m_game) {}

void TableState::reset() {
    // A new table: what the host said goes; the player, the options and the
    // ways out stay.
    const std::string name = m_people.playerName();
    const GameInPlay::Options options = m_game.options();
    // The extra hands are moved out of the old deals before m_game is replaced, then handed to the
    // new one.
    auto moreHands = m_game.deals().moreHands();
    // Each part is reassigned in place, so the references the others hold stay bound to the same
    // members. The hand is rebuilt last because it refers to both people and game.
    m_people = TablePeople(m_relay);
    m_people.setPlayerName(name);
    m_game = GameInPlay(m_relay, m_people);
    m_game.setOptions(options);
    m_game.deals().setMoreHands(std::move(moreHands));
    m_hand = PlayerHand(m_relay, m_people, m_game);
    m_relay.moved(TableMove{});
    m_relay.watchersChanged();
    m_relay.changed();
}

void TableState::replay(const std::vector<std::string>& lines) {
    // The target is saved and nulled first, so the reset and every line run without reaching the
    // views. The host flag is read before reset, which would clear it, and setHostFlag restores it
    // in both people and game.
    TableEvents* const target = m_relay.target();
    const bool host = m_people.hostFlag();
    m_relay.setTarget(nullptr);
    reset();
    setHostFlag(host);
    for (const std::string& line : lines) {
        // Lines that fail to read or aren't the model's are passed over without a change.
        apply(line);
    }
    m_relay.setTarget(target);
    m_relay.moved(TableMove{});
    m_relay.watchersChanged();
    m_relay.changed();
    if (m_people.seated() && m_game.turnSeat() == m_people.mySeat() && m_hand.playing()) {
        m_relay.myTurnCame();
    }
}

void TableState::hostClosed() {
    // People are marked unconnected first, then passing is closed and the game is told; an empty
    // move clears what the views showed moving.
    m_people.hostClosed();
    m_hand.closePassing();
    m_game.hostClosed();
    m_relay.moved(TableMove{});
    m_relay.statusLine(protocol::statusLine("The host has closed the table."));
    m_relay.changed();
}

void TableState::setHostFlag(bool host) {
    m_people.setHostFlag(host);
    m_game.setHostFlag(host);
    m_relay.changed();
}

void TableState::onStartGame(const Message& message) {
    // People go first: waiting seats pass to the computer and watching marks clear. Then my cards
    // are cleared, and the game starts last.
    m_people.gameStarted();
    m_hand.clearCards();
    m_game.onStartGame(message);
}

void TableState::onStartRound(const Message& message) {
    m_hand.startRound();
    m_game.onStartRound(message);
    // The round's number is kept so that the next Mycards is taken as its deal.
    m_dealRound = message.number(0);
}

void TableState::onMyCards(const Message& message) {
    m_hand.onMyCards(message);
    // std::exchange reads and clears the round, so only the first Mycards after Startround counts
    // as the deal. The list is read in pairs, with the card second in each pair; an entry that
    // isn't a card adds nothing.
    const int round = std::exchange(m_dealRound, 0);
    hearts::CardMask dealt = 0;
    const std::vector<int>& pairs = message.list();
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        dealt |= hearts::isCard(pairs[i + 1]) ? hearts::cardBit(pairs[i + 1]) : 0;
    }
    // Repeated cards collapse into one bit, so the mask is recorded only when it holds kSlots
    // distinct cards. For example, round 3 with a full hand calls dealt(3, mySeat, mask).
    if (round != 0 && std::popcount(dealt) == hearts::kSlots) {
        m_game.deals().dealt(round, m_people.mySeat(), dealt);
    }
}

void TableState::onNextPlayer(const Message& message) {
    m_hand.playBegun();
    m_game.onNextPlayer(message);
}

void TableState::onGameStats(const Message& message) {
    // A game runs: the computer plays every seat nobody has taken, named so
    // in the status the game sets.
    m_people.gameJoined();
    m_game.onGameStats(message);
}

// A message's command and the handler of the part it is about.
struct TableState::Route {
    protocol::Command command;
    // A plain function pointer, so the table of routes can be constexpr.
    void (*handler)(TableState& state, const Message& message);
};

// Each template turns a member function pointer into a plain function for a Route. people, game
// and hand reach one part; both calls a TableState method that orders several parts.
struct TableState::Handlers {
    // Each message handled by one part, or by the model where it concerns
    // more than one.
    template <auto Method> static void people(TableState& s, const Message& m) {
        (s.m_people.*Method)(m);
    }
    template <auto Method> static void game(TableState& s, const Message& m) {
        (s.m_game.*Method)(m);
    }
    template <auto Method> static void hand(TableState& s, const Message& m) {
        (s.m_hand.*Method)(m);
    }
    template <auto Method> static void both(TableState& s, const Message& m) { (s.*Method)(m); }
    // Looked up by linear scan, so a command listed twice reaches only its first route.
    // Newplayerinfo and Existingplayers share onNewPlayer.
    static constexpr Route kTable[] = {
        {protocol::Command::Sendlogininfo, people<&TablePeople::onSendLoginInfo>},
        {protocol::Command::Newplayerinfo, people<&TablePeople::onNewPlayer>},
        {protocol::Command::Existingplayers, people<&TablePeople::onNewPlayer>},
        {protocol::Command::Playerdisconnected, people<&TablePeople::onPlayerGone>},
        {protocol::Command::Startgame, both<&TableState::onStartGame>},
        {protocol::Command::Nextplayer, both<&TableState::onNextPlayer>},
        {protocol::Command::Winner, game<&GameInPlay::onWinner>},
        {protocol::Command::Justwatching, people<&TablePeople::onJustWatching>},
        {protocol::Command::Mycards, both<&TableState::onMyCards>},
        {protocol::Command::Startround, both<&TableState::onStartRound>},
        {protocol::Command::Passcards, hand<&PlayerHand::onPassCards>},
        {protocol::Command::Passedcards, hand<&PlayerHand::onPassedCards>},
        {protocol::Command::Error, game<&GameInPlay::onRefusal>},
        {protocol::Command::Heplayed, game<&GameInPlay::onCardPlayed>},
        {protocol::Command::Heusecard, hand<&PlayerHand::onCardUsed>},
        {protocol::Command::Tooktrick, game<&GameInPlay::onTrickTaken>},
        {protocol::Command::Endround, game<&GameInPlay::onRoundEnd>},
        {protocol::Command::Gamestats, both<&TableState::onGameStats>},
        {protocol::Command::Havewrongversion, people<&TablePeople::onOtherVersion>},
        {protocol::Command::Wrongversion, people<&TablePeople::onWrongVersion>},
        {protocol::Command::Full, people<&TablePeople::onFull>},
        {protocol::Command::Houserules, game<&GameInPlay::onHouseRules>},
        {protocol::Command::Hints, game<&GameInPlay::onHints>},
        {protocol::Command::Features, people<&TablePeople::onFeatures>},
        {protocol::Command::Roundseen, game<&GameInPlay::onRoundSeen>},
        {protocol::Command::Dealcommit, game<&GameInPlay::onDealCommit>},
        {protocol::Command::Dealsecret, game<&GameInPlay::onDealSecret>},
        {protocol::Command::Alive, people<&TablePeople::onAlive>},
        {protocol::Command::Quiet, people<&TablePeople::onQuiet>},
        {protocol::Command::Token, people<&TablePeople::onToken>},
    };
};

std::vector<protocol::Command> TableState::handledCommands() {
    std::vector<protocol::Command> commands;
    for (const Route& route : Handlers::kTable) {
        commands.push_back(route.command);
    }
    return commands;
}

const TableState::Route* TableState::routeOf(protocol::Command command) {
    for (const Route& route : Handlers::kTable) {
        if (route.command == command) {
            return &route;
        }
    }
    return nullptr;
}

TableState::Handler TableState::handlerOf(protocol::Command command) {
    const Route* route = routeOf(command);
    if (route == nullptr) {
        return {};
    }
    // An unhandled command gives an empty function, which callers must test before calling. The
    // lambda keeps this and a pointer into the static table, so it stays valid while this model
    // lives.
    return [this, route](const Message& message) { run(*route, message); };
}

void TableState::run(const Route& route, const Message& message) {
    route.handler(*this, message);
    // The views hear of a change after every handled message, even one that altered nothing.
    m_relay.changed();
}

bool TableState::handle(const protocol::Message& message) {
    const Route* route = routeOf(message.command());
    if (route != nullptr) {
        run(*route, message);
    }
    // Unhandled messages run nothing and tell the views nothing.
    return route != nullptr;
}

bool TableState::apply(std::string_view line) {
    // The line is read as sent by the host. A line that fails to read answers false and changes
    // nothing.
    const std::optional<protocol::Message> message = protocol::read(line, protocol::Side::Host);
    return message && handle(*message);
}
