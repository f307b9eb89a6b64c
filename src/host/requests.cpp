// What a connection may ask of the host: each request's line is read and its
// fields checked by the protocol, then held to who may ask it, then handled.
// Each request goes to the part of the host it is for: the people at the
// table (TableSessions) or the course of the game (GameCourse).
#include "hostgame.h"

#include "protocol.h"
#include "wiremessage.h"

#include <algorithm>

using protocol::Command;
using protocol::Message;

namespace {

// Who may make a request.
enum class Who : std::uint8_t {
    Connection, // any connection, in its own name (the login)
    Player,     // a logged-in connection, in its own name
    Host,       // connection 1, logged in, in its own name
    Starter,    // connection 1, logged in (the start names no number)
    Watcher,    // a seat for itself, or connection 1 for any seat
    Mover,      // a seat's own player: its time limit counts afresh
};

struct Request {
    Command command;
    void (HostGame::*handler)(int sender, const Message& message);
    Who who;
};

} // namespace

struct HostGame::Requests {
    static constexpr Request kTable[] = {
        {Command::Logininfo, &HostGame::onLogin, Who::Connection},
        {Command::Kickhim, &HostGame::onKick, Who::Host},
        {Command::Botspeed, &HostGame::onBotSpeed, Who::Player},
        {Command::Chat, &HostGame::onChat, Who::Player},
        {Command::Action, &HostGame::onAction, Who::Player},
        {Command::Startgame, &HostGame::onStartGame, Who::Starter},
        {Command::Justwatch, &HostGame::onJustWatch, Who::Watcher},
        {Command::Passcards, &HostGame::onPass, Who::Mover},
        {Command::Playcard, &HostGame::onPlay, Who::Mover},
        {Command::Playasound, &HostGame::onChatterSound, Who::Player},
        {Command::Features, &HostGame::onFeatures, Who::Player},
        {Command::Claimrest, &HostGame::onClaimRest, Who::Player},
        {Command::Alive, &HostGame::onAlive, Who::Player},
        {Command::Rejoin, &HostGame::onRejoin, Who::Connection},
    };
};

std::vector<Command> HostGame::handledCommands() {
    std::vector<Command> commands;
    for (const Request& request : Requests::kTable) {
        commands.push_back(request.command);
    }
    return commands;
}

void HostGame::receive(int sender, std::string_view line) {
    // Whatever comes shows the connection is there.
    m_sessions.heard(sender);
    const std::optional<Message> message = protocol::read(line, protocol::Side::Client);
    if (!message) {
        return;
    }
    const auto request =
        std::find_if(std::begin(Requests::kTable), std::end(Requests::kTable),
                     [&](const Request& r) { return r.command == message->command(); });
    if (request == std::end(Requests::kTable)) {
        return;
    }
    // A request counts only in the name of the connection that sent it: its
    // own-number field must be the sender's number. Before its login a
    // connection may only log in.
    const int named = message->number(0);
    bool allowed = false;
    switch (request->who) {
    case Who::Connection:
        allowed = named == sender;
        break;
    case Who::Player:
        allowed = named == sender && m_sessions.loggedIn(sender);
        break;
    case Who::Host:
        allowed = named == sender && sender == 1 && m_sessions.loggedIn(1);
        break;
    case Who::Starter:
        allowed = sender == 1 && m_sessions.loggedIn(1);
        break;
    case Who::Watcher:
        // Watchers hold no cards to play.
        allowed = m_sessions.loggedIn(sender) && (named == sender || sender == 1);
        break;
    case Who::Mover:
        allowed = named == sender && m_sessions.loggedIn(sender);
        if (allowed) {
            m_course.personMoved(sender);
        }
        break;
    }
    if (allowed) {
        (this->*request->handler)(sender, *message);
        m_events.gameChanged();
    }
}

void HostGame::onLogin(int /*sender*/, const Message& message) {
    const int number = message.number(0);
    if (!m_sessions.logIn(number, message.text(0), message.text(1))) {
        return;
    }
    if (!m_course.gameStarted()) {
        return;
    }
    m_course.sendTableTo(number);
    if (number <= kSeats) {
        m_course.armTurnDeadline();
    }
    releaseHoldWhenBack();
}

void HostGame::onKick(int /*sender*/, const Message& message) {
    m_sessions.disconnect(message.number(1));
}

void HostGame::onBotSpeed(int sender, const Message& message) {
    // The computer timer reads the bot speed of the person at the host at
    // every arming; a headless host takes connection 1's choice instead.
    if (sender == 1) {
        m_events.botSpeedRequested(message.number(1));
    }
}

void HostGame::onChat(int sender, const Message& message) {
    m_sessions.relayChat(sender, message.text(0));
}

void HostGame::onAction(int sender, const Message& message) {
    m_sessions.relayAction(sender, message.text(0));
}

void HostGame::onChatterSound(int sender, const Message& message) {
    // Only the program's own chatter sounds travel.
    if (const std::optional<int> sound = protocol::chatterSoundNumber(message.text(0))) {
        m_sessions.relayChatterSound(sender, *sound);
    }
}

void HostGame::onJustWatch(int /*sender*/, const Message& message) {
    const int seat = message.number(0);
    const std::optional<protocol::WatchMode> mode = protocol::watchModeNamed(message.text(0));
    if (mode == protocol::WatchMode::Play) {
        m_sessions.setJustWatching(seat, false);
        m_course.armTurnDeadline();
    } else if (mode == protocol::WatchMode::Watch && m_course.gameStarted()) {
        m_sessions.setJustWatching(seat, true);
        m_course.computerTakesOver(seat);
    }
}

void HostGame::onStartGame(int /*sender*/, const Message& message) {
    int playTo = 0;
    if (!wire::parseInt(message.text(1), playTo)) {
        playTo = 100;
    }
    m_takeBackPoints.clear();
    m_computers.setLevels(m_levels);
    m_course.startGame(message.text(0), playTo, message.text(2) == "1",
                       hearts::houseRulesFromCode(message.text(3)));
}

void HostGame::onPass(int /*sender*/, const Message& message) {
    const auto [seat, first, second, third] = message.numbers<4>();
    m_course.pass(seat, {first, second, third});
}

void HostGame::onPlay(int sender, const Message& message) {
    const auto [seat, slot] = message.numbers<2>();
    int turnNamed = 0;
    const std::optional<int> turn = m_sessions.understands(sender, TableSessions::kTurns) &&
                                            wire::parseInt(message.text(0), turnNamed)
                                        ? std::optional<int>(turnNamed)
                                        : std::nullopt;
    if (m_course.lateCard(seat, slot, turn)) {
        return;
    }
    if (seat != 1 || !takeBackOffered()) {
        m_course.play(seat, slot);
        return;
    }
    // A solo player's card may be taken back: the game before it is kept
    // while the card counts.
    TakeBackPoint point{keptGame(), m_events.sentCount(seat)};
    m_course.play(seat, slot);
    if (m_course.round().playedCards != point.game.round.playedCards ||
        m_course.roundNumber() != point.game.roundNumber) {
        m_takeBackPoints.push_back(std::move(point));
    }
}

void HostGame::onFeatures(int sender, const Message& message) {
    // Words this host does not know are passed over: a later copy may ask
    // for more.
    static constexpr std::pair<std::string_view, TableSessions::Feature> kKnown[] = {
        {protocol::kFeatureClaim, TableSessions::kClaim},
        {protocol::kFeatureRoundSeen, TableSessions::kRoundSeen},
        {protocol::kFeatureDeals, TableSessions::kDeals},
        {protocol::kFeatureTurns, TableSessions::kTurns},
        {protocol::kFeatureLink, TableSessions::kLink},
    };
    unsigned features = 0;
    std::string offered;
    for (const std::string_view word : protocol::featureWords(message.text(0))) {
        for (const auto& [name, feature] : kKnown) {
            if (word == name && (features & feature) == 0) {
                features |= feature;
                offered.append(offered.empty() ? "" : ",").append(word);
            }
        }
    }
    const bool roundSeenBefore = m_sessions.understands(sender, TableSessions::kRoundSeen);
    const bool dealsBefore = m_sessions.understands(sender, TableSessions::kDeals);
    const bool linkBefore = m_sessions.understands(sender, TableSessions::kLink);
    m_sessions.setFeatures(sender, features);
    if (!offered.empty()) {
        m_sessions.sendTo(sender, protocol::build(Command::Features, offered));
    }
    // A copy that asks after its login was shown the table without it.
    if (!roundSeenBefore && m_sessions.understands(sender, TableSessions::kRoundSeen) &&
        m_course.gameStarted()) {
        m_course.sendRoundSeenTo(sender);
    }
    if (!dealsBefore && m_course.gameStarted()) {
        m_course.sendDealCommitTo(sender);
    }
    if (!linkBefore && m_sessions.understands(sender, TableSessions::kLink)) {
        m_sessions.giveToken(sender);
        m_events.linksWatched();
    }
}

void HostGame::onAlive(int /*sender*/, const Message& /*message*/) {
    // Heard, as every message is (receive): nothing more to do.
}

void HostGame::onRejoin(int sender, const Message& message) {
    m_sessions.presentToken(sender, message.text(0));
}

void HostGame::onClaimRest(int sender, const Message& /*message*/) {
    // Only a seat's own player, whose copy said it claims.
    if (sender <= kSeats && m_sessions.understands(sender, TableSessions::kClaim)) {
        claimRest(sender);
    }
}
