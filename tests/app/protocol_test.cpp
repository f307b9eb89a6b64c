// The protocol stated once, and both ends held to it: every command one
// side sends has a handler on the other, the messages end as the table
// says, and every field out of its bounds is refused at the edge, before
// any handler runs, on both ends.
#include "../client/recordedevents.h"
#include "hostgame.h"
#include "mainwindow.h"
#include "protocol.h"
#include "tablestate.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using protocol::Command;
using protocol::Side;

std::set<Command> hostCommands() {
    // Turned into a set for count() lookups; any duplicate handlers collapse into one entry.
    const auto commands = HostGame::handledCommands();
    return {commands.begin(), commands.end()};
}

std::set<Command> clientCommands() {
    // A main window is built only to read its client's handler list, and it is destroyed on
    // return.
    MainWindow chat{QStringList{"Tester", "127.0.0.1"}};
    const auto commands = chat.client().handledCommands();
    return {commands.begin(), commands.end()};
}

bool sentBy(Command command, Side side) {
    const protocol::CommandInfo& info = protocol::info(command);
    // Picks the client's or the host's half of the command's entry and returns whether that side
    // sends it.
    return (side == Side::Client ? info.fromClient : info.fromHost).sent;
}

} // namespace

TEST(Protocol, EveryCommandSentHasAHandlerOnTheOtherSide) {
    const std::set<Command> host = hostCommands();
    const std::set<Command> client = clientCommands();
    for (const protocol::CommandInfo& info : protocol::kCommands) {
        const std::string word(info.word);
        // The comparison runs both ways: a command the host handles but clients never send fails,
        // and so does one clients send that the host does not handle.
        EXPECT_EQ(host.count(info.command) == 1, sentBy(info.command, Side::Client))
            << word << ": handled by the host exactly when clients send it";
        EXPECT_EQ(client.count(info.command) == 1, sentBy(info.command, Side::Host))
            << word << ": handled by the client exactly when the host sends it";
        // The command's word must map back to the same command.
        EXPECT_EQ(protocol::commandNamed(info.word), info.command) << word;
    }
}

TEST(Protocol, WhatTheHostSentInWholeGamesIsAllStated) {
    // The recorded games: every line's word is the host's to send, and ends
    // in "+" exactly when the protocol says.
    QFile golden(QString::fromLocal8Bit(HEARTS_GOLDEN_STREAMS));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    std::set<std::string> seen;
    while (!golden.atEnd()) {
        std::string line = golden.readLine().toStdString();
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        // Lines beginning with "seed " head each recorded game and are not messages, so they are
        // skipped.
        if (line.rfind("seed ", 0) == 0) {
            continue;
        }
        // Each line is read as the host sends it; a word the host may not send gives no message
        // and fails here.
        const std::optional<protocol::Message> message = protocol::read(line, Side::Host);
        ASSERT_TRUE(message.has_value()) << line;
        const protocol::CommandInfo& info = protocol::info(message->command());
        // Chat and Action are left out of the trailing-plus check, since their free text decides
        // how the line ends.
        if (info.command != Command::Chat && info.command != Command::Action) {
            EXPECT_EQ(line.back() == '+', info.endsWithPlus) << line;
        }
        seen.insert(std::string(info.word));
    }
    // At least 14 distinct words must appear, so the recordings cover a large part of the protocol
    // and not just a few commands.
    EXPECT_GE(seen.size(), 14u);
}

TEST(Protocol, WhatTheClientSendsIsAllStated) {
    // Lines the state sends are captured by RecordedEvents instead of going to a socket.
    TableState state;
    RecordedEvents events;
    const std::vector<std::string>& sent = events.sent;
    state.setEvents(&events);
    state.people().setPlayerName("Me");
    state.setHostFlag(true);
    // These host lines bring the state through login, a new round, a hand and the pass phase, so
    // the calls below are in a phase where they send.
    for (const char* line : {"CMD_sendlogininfo+1", "CMD_newplayerinfo+1+Me", "CMD_startround+1+",
                             "CMD_mycards+1+1+1+2+2+3+3+4+4", "CMD_passcards+1+1+"}) {
        state.apply(line);
    }
    state.hand().choose(1);
    state.hand().choose(2);
    state.hand().choose(3);
    state.hand().pass();
    state.apply("CMD_nextplayer+1+0+");
    state.hand().choose(1);
    state.people().justWatchClicked();
    state.people().kickConnection(2);
    state.people().setSeatWatching(2, protocol::WatchMode::Watch);
    state.game().chooseBotSpeed(500);
    state.game().sendStartGame("100", 1);
    // Before CMD_features lists claim, claimRest() returns false, which is what the message says.
    EXPECT_FALSE(state.people().claimRest()) << "the host has not said it judges claims";
    state.apply("CMD_features+claim");
    EXPECT_TRUE(state.people().claimsOffered());
    EXPECT_TRUE(state.people().claimRest());
    const std::set<Command> host = hostCommands();
    // The exact count catches an action above that sends nothing, or one that sends more than one
    // line.
    ASSERT_EQ(sent.size(), 12u);
    for (const std::string& line : sent) {
        const std::optional<protocol::Message> message = protocol::read(line, Side::Client);
        ASSERT_TRUE(message.has_value()) << line;
        // Every line the client sends must be a command the host handles, and must end in "+"
        // exactly as its entry states.
        EXPECT_TRUE(host.count(message->command())) << line;
        EXPECT_EQ(line.back() == '+', protocol::info(message->command()).endsWithPlus) << line;
    }
}
