/*
 * Checks the host's session rules through a HostHarness wrapped around a HostGame. join logs a
 * named client in and returns its connection number, request sends a command as if from a given
 * connection, and to(n) or to(n, command) lists the built protocol lines sent to connection n,
 * optionally only those of one command. sent and closed record all traffic and closed connections,
 * clearSent empties that record so a check sees only what its own step caused, and departure
 * reports a connection's close. Each test builds its own harness, so no state carries from one
 * test to the next.
 */
#include "hostharness.h"
#include "random.h"

#include <gtest/gtest.h>

using protocol::Command;

TEST(Sessions, NumbersReuseTheLowestFreeAndTheTenthIsRefused) {
    HostHarness host;
    // With nothing freed yet, numbers are handed out in join order, so the i-th join gets i.
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(host.join("P" + std::to_string(i)), i);
    }
    // With all nine taken there is no number to give, and the refusal is the bare Full command
    // with no arguments.
    EXPECT_EQ(host.game.chooseConnectionNumber(), kRefusedRecord);
    EXPECT_EQ(HostGame::fullMessage(), protocol::build(Command::Full));
    // Freeing 6 before 3 shows the choice goes by the lowest free number, not by the order of
    // leaving: 3 comes back first, then 6.
    host.game.departure(6);
    host.game.departure(3);
    EXPECT_EQ(host.join("New"), 3);
    EXPECT_EQ(host.join("Newer"), 6);
    // Eleven joins and two departures still give nine, so numbersGiven counts the numbers held
    // now, not all ever given.
    EXPECT_EQ(host.game.sessions().numbersGiven(), 9);
}

TEST(Sessions, LoginAnnouncesToAllAndListsTheOthers) {
    HostHarness host;
    host.joinAll({"Bob", "Ann+Lee"});
    // The newcomer hears its number, then its own announcement, then one Existingplayers line for
    // each earlier player, with the name passed through as given.
    EXPECT_EQ(host.to(2),
              (std::vector<std::string>{protocol::build(Command::Sendlogininfo, 2),
                                        protocol::build(Command::Newplayerinfo, 2, "Ann+Lee"),
                                        protocol::build(Command::Existingplayers, 1, "Bob")}));
    // Bob got his own announcement at his login and Ann's at hers.
    EXPECT_EQ(host.to(1, Command::Newplayerinfo),
              (std::vector<std::string>{protocol::build(Command::Newplayerinfo, 1, "Bob"),
                                        protocol::build(Command::Newplayerinfo, 2, "Ann+Lee")}));
}

TEST(Sessions, AnotherVersionIsReportedAndPlaysOn) {
    HostHarness host;
    host.join("Bob");
    host.join("Old", "1.0.8");
    // The host's player learns who has the other version, while the newcomer is only told that it
    // has one, and it still stays connected.
    EXPECT_EQ(host.to(1, Command::Havewrongversion),
              (std::vector<std::string>{protocol::build(Command::Havewrongversion, "Old")}));
    EXPECT_EQ(host.to(2, Command::Wrongversion),
              (std::vector<std::string>{protocol::build(Command::Wrongversion)}));
    EXPECT_TRUE(host.game.sessions().players()[2].connected);
}

TEST(Sessions, RelaysCarryTheSendersName) {
    HostHarness host;
    host.joinAll({"Bob", "Ann"});
    host.clearSent();
    // Chat and Action lines get the sender's logged-in name put in front, chat with " chats: ",
    // while Playasound goes out unchanged; the part after | is kept as sent.
    host.request(2, Command::Chat, 2, "hello+there|clBlack");
    host.request(2, Command::Action, 2, "waves|$00FF0000");
    host.request(2, Command::Playasound, 2, "wave5");
    const std::vector<std::string> expected = {
        protocol::build(Command::Chat, 2, "Ann chats: hello+there|clBlack"),
        protocol::build(Command::Action, 2, "Ann waves|$00FF0000"),
        protocol::build(Command::Playasound, 2, "wave5")};
    EXPECT_EQ(host.to(1), expected);
    // The sender gets its own relays back as well.
    EXPECT_EQ(host.to(2), expected);
}

TEST(Sessions, TheRelayAllowanceIsTheTablesOwn) {
    // A burst, then the table's rate, never more than its burst however
    // long the sender kept quiet.
    struct Case {
        double burst;
        double perSecond;
    };
    // Three tables with different burst sizes and rates; 40 lines in a row exceed every burst
    // here.
    for (const Case c : {Case{10, 2}, Case{3, 1}, Case{30, 0.5}}) {
        HostHarness host;
        host.game.setRelayLimits(c.burst, c.perSecond);
        host.joinAll({"Bob", "Ann"});
        const auto relayed = [&] {
            host.clearSent();
            for (int line = 0; line < 40; ++line) {
                host.request(2, Command::Chat, 2, "hi|clBlack");
            }
            return host.to(1, Command::Chat).size();
        };
        // All 40 lines come in with no time passing, so exactly burst lines get through and the
        // rest are dropped.
        EXPECT_EQ(relayed(), static_cast<std::size_t>(c.burst)) << c.burst;
        // Ten minutes of quiet would refill far past the burst even at the slowest rate (600 s ×
        // 0.5 = 300 lines), yet only burst lines pass again, so the allowance is capped at the
        // burst.
        host.advancedMs += 600000;
        EXPECT_EQ(relayed(), static_cast<std::size_t>(c.burst)) << c.burst << " after quiet";
    }
}

TEST(Sessions, RequestsInAnotherConnectionsNameAreIgnored) {
    HostHarness host;
    host.joinAll({"Bob", "Ann", "Cy"});
    host.clearSent();
    // Each request comes from connection 2 but names another number as its sender, so each is
    // dropped: nothing is sent, nobody is closed, the bot speed is never requested and Cy keeps
    // his name.
    host.request(2, Command::Chat, 1, "I am Bob|clBlack");
    host.request(2, Command::Kickhim, 1, 3);
    // This one is in Ann's own name, but only the host's player may remove anyone.
    host.request(2, Command::Kickhim, 2, 3);
    host.request(2, Command::Botspeed, 1, 500);
    host.request(2, Command::Logininfo, 3, "1.0.9", "Mallory");
    host.request(2, Command::Justwatch, 3, "2");
    EXPECT_TRUE(host.sent.empty());
    EXPECT_TRUE(host.closed.empty());
    EXPECT_EQ(host.requestedBotSpeed, -1);
    EXPECT_EQ(host.game.sessions().players()[3].name, "Cy");
}

TEST(Sessions, OnlyTheHostsPlayerRemovesPlayers) {
    HostHarness host;
    host.joinAll({"Bob", "Ann", "Cy"});
    host.clearSent();
    // Removal closes connection 3 and tells the others, while the removed connection itself is
    // sent nothing.
    host.request(1, Command::Kickhim, 1, 3);
    EXPECT_EQ(host.closed, std::vector<int>{3});
    EXPECT_EQ(host.to(1, Command::Playerdisconnected),
              (std::vector<std::string>{protocol::build(Command::Playerdisconnected, 3, "Cy")}));
    EXPECT_TRUE(host.to(3).empty());
    // Removing the host's own player: nobody takes seat 1 over.
    host.request(1, Command::Startgame, "Bob", "100", "0");
    // After a game has started, the host's player removing itself leaves seat 1 disconnected and
    // not passed, so the computer did not take it over.
    host.request(1, Command::Kickhim, 1, 1);
    EXPECT_FALSE(host.game.sessions().players()[1].connected);
    EXPECT_FALSE(host.game.course().round().passed[1]);
}

TEST(Sessions, BotSpeedFromConnectionOneOnly) {
    HostHarness host;
    host.joinAll({"Bob", "Ann"});
    // Even in her own name, Ann cannot set the speed; only connection 1 can.
    host.request(2, Command::Botspeed, 2, 500);
    EXPECT_EQ(host.requestedBotSpeed, -1);
    host.request(1, Command::Botspeed, 1, 2000);
    EXPECT_EQ(host.requestedBotSpeed, 2000);
}

TEST(Sessions, JustWatch) {
    HostHarness host;
    host.joinAll({"Bob", "Ann"});
    host.clearSent();
    // Mode 1 outside a game: nothing at all.
    host.request(2, Command::Justwatch, 2, "1");
    EXPECT_TRUE(host.sent.empty());
    // Mode 2 always clears and announces.
    host.request(2, Command::Justwatch, 2, "2");
    EXPECT_EQ(host.to(1),
              (std::vector<std::string>{protocol::build(Command::Justwatching, 2, "2")}));
    host.request(1, Command::Startgame, "Bob", "100", "0");
    host.clearSent();
    // The host's player may hand any seat to the computer; a seat itself.
    host.request(1, Command::Justwatch, 2, "1");
    EXPECT_EQ(host.to(2, Command::Justwatching),
              (std::vector<std::string>{protocol::build(Command::Justwatching, 2, "1")}));
    // The computer passed for Ann at once.
    EXPECT_EQ(host.to(2, Command::Passedcards).size(), 1u);
    // Numbers above the seats are refused, and unknown modes ignored.
    host.clearSent();
    // Number 5 is above the four seats, and mode 3 is not a known mode, so neither request sends
    // anything.
    host.request(1, Command::Justwatch, 5, "1");
    host.request(1, Command::Justwatch, 1, "3");
    EXPECT_TRUE(host.sent.empty());
}

TEST(Sessions, DeparturesAndTheComputersTakeover) {
    HostHarness host;
    // The first four to join take seats 1 to 4, so Wat at number 5 only watches.
    host.joinAll({"Bob", "Ann", "Cy", "Di", "Wat"});
    host.request(1, Command::Startgame, "Bob", "100", "0");
    host.clearSent();
    // A watcher leaving during the pass makes no computer pass.
    host.game.departure(5);
    EXPECT_EQ(host.to(1),
              (std::vector<std::string>{protocol::build(Command::Playerdisconnected, 5, "Wat")}));
    // A seat leaving during the pass: the computer passes for it at once.
    host.clearSent();
    host.game.departure(3);
    EXPECT_TRUE(host.game.course().round().passed[3]);
    EXPECT_TRUE(host.to(3).empty());
    // The second report of the same close sends nothing.
    host.clearSent();
    // A second departure for the same number is a no-op.
    host.game.departure(3);
    EXPECT_TRUE(host.sent.empty());
}

TEST(Sessions, ANewcomerTakesAFreeSeatWithItsCardsAndTheTable) {
    HostHarness host;
    host.joinAll({"Bob", "Ann"});
    // A fixed seed makes the deal repeatable, so the expected lines can be built from the round's
    // own state.
    processrandom::setSeed(3);
    host.request(1, Command::Startgame, "Bob", "150", "1");
    // Seat 3 is the computer's; it passed at the deal.
    ASSERT_TRUE(host.game.course().round().passed[3]);
    const hearts::Hand& seat3 = host.game.course().round().hands[3];
    std::string expectedCards = "CMD_mycards+3";
    // The mycards line is rebuilt by hand: each of the 13 slots still holding a card adds
    // +slot+card, so slots that are 0 after the pass are left out.
    for (int slot = 1; slot <= 13; ++slot) {
        if (seat3.at(slot) != 0) {
            expectedCards += "+" + std::to_string(slot) + "+" + std::to_string(seat3.at(slot));
        }
    }
    const auto& passed = host.game.course().round().passSlots[3];
    // The three passed slots, with a trailing + after the last.
    const std::string expectedPassed = "CMD_passedcards+3+" + std::to_string(passed[0]) + "+" +
                                       std::to_string(passed[1]) + "+" + std::to_string(passed[2]) +
                                       "+";
    host.clearSent();
    // Eve takes number 3, the lowest free one, and with it the computer's seat.
    EXPECT_EQ(host.join("Eve"), 3);
    // After the login lines Eve gets the seat's cards, the table's state, the pass prompt and what
    // her seat has already passed.
    EXPECT_EQ(host.to(3), (std::vector<std::string>{
                              protocol::build(Command::Sendlogininfo, 3),
                              protocol::build(Command::Newplayerinfo, 3, "Eve"),
                              protocol::build(Command::Existingplayers, 1, "Bob"),
                              protocol::build(Command::Existingplayers, 2, "Ann"), expectedCards,
                              "CMD_gamestats+150+1+1+0+pass+1+0+0+0+2+0+0+0+3+0+0+0+4+0+0+0",
                              protocol::build(Command::Passcards, 0, 1), expectedPassed}));
    // A watcher gets the table without cards.
    host.clearSent();
    // X takes number 4 and Y number 5, beyond the seats, so Y is a watcher.
    host.joinAll({"X", "Y"});
    EXPECT_EQ(host.to(5, Command::Mycards).size(), 0u);
    EXPECT_EQ(host.to(5, Command::Gamestats).size(), 1u);
    EXPECT_EQ(host.to(5, Command::Passedcards).size(), 0u);
}

TEST(Sessions, AClientThatLeavesBeforeLoginLeavesWithAnEmptyName) {
    HostHarness host;
    host.join("Bob");
    const int number = host.game.chooseConnectionNumber();
    // A number is chosen and the connection accepted, but no login follows, so the player has no
    // name.
    host.game.connectionAccepted(number);
    host.clearSent();
    host.game.departure(number);
    // The departure is still announced, with an empty name.
    EXPECT_EQ(host.to(1),
              (std::vector<std::string>{protocol::build(Command::Playerdisconnected, 2, "")}));
}
