// A table on a bad line: a card request held to the turn it was made for, a
// seat taken back by its token from anywhere or by a quiet connection's
// twin, and the quiet told to the copies that watch their links; copies
// that did not ask see nothing new.
#include "hostharness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

using protocol::Command;

namespace {

constexpr int kAnn = 2;
constexpr int kBob = 3;

// Host watches; Ann and Bob play from their own addresses; seat 4 is the
// computer's. People wait three seconds for each other.
struct TableOnALine : HostHarness {
    TableOnALine() {
        join("Host");
        joinFrom("10.0.0.2", "Ann");
        joinFrom("10.0.0.3", "Bob");
        game.setTurnTimeoutMs(3000);
        processrandom::setSeed(5);
        game.receive(1, "CMD_startgame+Host+100+0+");
        game.receive(1, "CMD_justwatch+1+1");
    }
    const hearts::Round& round() const { return game.course().round(); }
    bool personToMove() const {
        if (round().phase == hearts::Phase::Pass) {
            return !round().passed[kAnn] || !round().passed[kBob];
        }
        return round().phase == hearts::Phase::Play && !game.pauseTimer().enabled &&
               (round().turn == kAnn || round().turn == kBob);
    }
    // Plays on (the people's moves as the computer would make them) until
    // it is this seat's turn to play.
    void playUntilTurnOf(int seat) {
        for (int steps = 0; steps < 10000; ++steps) {
            if (round().phase == hearts::Phase::Play && round().turn == seat &&
                !game.pauseTimer().enabled) {
                return;
            }
            if (personToMove()) {
                const int who = round().phase == hearts::Phase::Pass
                                    ? (!round().passed[kAnn] ? kAnn : kBob)
                                    : round().turn;
                game.computers().move(who);
            } else if (game.computerTimer().enabled) {
                game.computerTimerExpired();
            } else if (game.pauseTimer().enabled) {
                game.pauseTimerExpired();
            } else {
                FAIL() << "the game stands still";
            }
        }
        FAIL() << "no turn of seat " << seat;
    }
    // A slot of a card the seat may play now.
    int legalSlot(int seat) const {
        const hearts::Hand& hand = round().hands[static_cast<std::size_t>(seat)];
        for (int slot = 1; slot <= 13; ++slot) {
            if (hand.at(slot) != 0 &&
                hearts::refusalFor(round(), seat, slot) == hearts::Refusal::None) {
                return slot;
            }
        }
        return 0;
    }
    int cardsPlayed() const { return std::popcount(round().playedCards); }
    void playWithTurn(int seat, int slot, int turn) {
        game.receive(seat, "CMD_playcard+" + std::to_string(seat) + "+" + std::to_string(slot) +
                               "+" + std::to_string(turn) + "+");
    }
    // A new connection from an address presents a token and logs in, and
    // logs in again where the host moves it. Answers its number.
    int comeBack(const std::string& address, const std::string& name, const std::string& token) {
        int number = game.chooseConnectionNumber();
        game.connectionAccepted(number, address);
        if (!token.empty()) {
            game.receive(number, "CMD_rejoin+" + std::to_string(number) + "+" + token + "+");
        }
        for (int logins = 0; logins < 2; ++logins) {
            swaps.clear();
            game.receive(number, "CMD_logininfo+" + std::to_string(number) + "+1.0.9+" + name);
            if (swaps.empty()) {
                break;
            }
            number = swaps.front().first == number ? swaps.front().second : swaps.front().first;
        }
        return number;
    }
    std::string tokenOf(int number) const {
        const std::vector<std::string> tokens = to(number, Command::Token);
        return tokens.empty() ? std::string() : tokens.back().substr(10, 32);
    }
};

} // namespace

TEST(Links, ACardNamingItsTurnPlaysOnlyInThatTurn) {
    TableOnALine table;
    table.request(kAnn, Command::Features, kAnn, "turns");
    table.playUntilTurnOf(kAnn);
    const int turn = table.game.course().turnNumber();
    EXPECT_EQ(turn % protocol::kTurnsPerRound, table.cardsPlayed());
    const int slot = table.legalSlot(kAnn);

    // Chosen for her turn before the last: dropped, and she is told the turn
    // open now.
    table.clearSent();
    table.playWithTurn(kAnn, slot, turn - 1);
    EXPECT_EQ(table.cardsPlayed(), turn % protocol::kTurnsPerRound);
    EXPECT_EQ(table.to(kAnn, Command::Error),
              std::vector<std::string>{"CMD_error+2+6+0+" + std::to_string(turn) + "+"});
    EXPECT_TRUE(table.to(1, Command::Heplayed).empty());

    // For this turn: played.
    table.playWithTurn(kAnn, slot, turn);
    EXPECT_EQ(table.to(1, Command::Heplayed).size(), 1u);

    // A refusal names the turn it answers: her emptied slot next time.
    table.playUntilTurnOf(kAnn);
    const int next = table.game.course().turnNumber();
    table.clearSent();
    table.playWithTurn(kAnn, slot, next);
    EXPECT_EQ(table.to(kAnn, Command::Error),
              std::vector<std::string>{"CMD_error+2+2+0+" + std::to_string(next) + "+"});
    // Bob's copy, which did not ask, is refused as it always was.
    table.playUntilTurnOf(kBob);
    const int bobSlot = table.legalSlot(kBob);
    table.game.receive(kBob, "CMD_playcard+3+" + std::to_string(bobSlot) + "+");
    table.playUntilTurnOf(kBob);
    table.clearSent();
    table.game.receive(kBob, "CMD_playcard+3+" + std::to_string(bobSlot) + "+");
    EXPECT_EQ(table.to(kBob, Command::Error), std::vector<std::string>{"CMD_error+3+2+"});
}

TEST(Links, AnOlderCopysCardForATurnTheComputerTookIsNotPlayedInItsNextTurn) {
    TableOnALine table;
    table.roundTrip = 400;
    struct Case {
        const char* what;
        bool emptiedSlot; // the late card names the slot the computer emptied
        int afterTurnMs;  // how long after the new turn it comes
        bool dropped;
    };
    const Case cases[] = {
        {"the slot the computer emptied", true, 2000, true},
        {"sooner than the link carries an answer", false, 100, true},
        {"an answer to the new turn", false, 1500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table.playUntilTurnOf(kBob);
        table.clearSent();
        table.game.turnTimerExpired();
        const std::vector<std::string> used = table.to(kBob, Command::Heusecard);
        ASSERT_EQ(used.size(), 1u) << "the computer moved for Bob";
        const int emptied = std::stoi(used[0].substr(16));
        table.playUntilTurnOf(kBob);
        table.advancedMs += c.afterTurnMs;
        int slot = c.emptiedSlot ? emptied : table.legalSlot(kBob);
        const int before = table.cardsPlayed();
        table.clearSent();
        table.game.receive(kBob, "CMD_playcard+3+" + std::to_string(slot) + "+");
        EXPECT_EQ(table.cardsPlayed(), before + (c.dropped ? 0 : 1));
        EXPECT_TRUE(table.to(kBob, Command::Error).empty()) << "an older copy hears nothing";
        if (c.dropped) {
            // Only that one request was the lost turn's: his answer plays.
            slot = table.legalSlot(kBob);
            table.game.receive(kBob, "CMD_playcard+3+" + std::to_string(slot) + "+");
            EXPECT_EQ(table.cardsPlayed(), before + 1);
        }
    }
}

TEST(Links, ASeatsTokenTakesTheSeatBackFromAnyAddressAndNoOtherToken) {
    TableOnALine table;
    table.request(kAnn, Command::Features, kAnn, "link");
    const std::string token = table.tokenOf(kAnn);
    ASSERT_EQ(token.size(), 32u);
    EXPECT_TRUE(table.to(kBob, Command::Token).empty()) << "Bob's copy did not ask";
    table.playUntilTurnOf(kBob);
    const hearts::Hand annHand = table.round().hands[kAnn];

    // A wrong token from elsewhere: a stranger named apart, Ann untouched.
    const int stranger = table.comeBack("10.9.9.9", "Ann", std::string(32, 'a'));
    EXPECT_NE(stranger, kAnn);
    EXPECT_EQ(table.game.sessions().name(stranger), "Ann (2)");
    EXPECT_TRUE(table.closed.empty());
    EXPECT_TRUE(table.to(stranger, "CMD_mycards+2+").empty()) << "not her cards";

    // Her token from another address while her old connection is still open:
    // the old one is closed, she has her seat and her cards.
    table.clearSent();
    EXPECT_EQ(table.comeBack("192.168.7.7", "Ann", token), kAnn);
    EXPECT_EQ(table.closed, std::vector<int>{kAnn});
    EXPECT_EQ(table.game.sessions().name(kAnn), "Ann");
    EXPECT_EQ(table.round().hands[kAnn].held(), annHand.held());
    EXPECT_EQ(table.to(kAnn, Command::Mycards).size(), 1u);
    EXPECT_TRUE(table.game.sessions().present(kAnn));

    // Once the seat is someone else's, her old token takes nothing.
    table.request(kAnn, Command::Features, kAnn, "link");
    const std::string kept = table.tokenOf(kAnn);
    EXPECT_EQ(kept, token) << "the seat keeps its token";
    table.game.departure(kAnn);
    table.advancedMs += TableSessions::kKeptSeatMs;
    EXPECT_EQ(table.comeBack("10.0.0.8", "Cy", ""), kAnn);
    table.closed.clear();
    const int late = table.comeBack("10.0.0.2", "Ann", token);
    EXPECT_NE(late, kAnn);
    EXPECT_TRUE(table.closed.empty());
    EXPECT_EQ(table.game.sessions().name(kAnn), "Cy");
}

TEST(Links, ALoginLikeAQuietConnectionReplacesItAndALiveOneIsNamedApart) {
    TableOnALine table;
    table.playUntilTurnOf(kAnn);
    // Bob's connection was heard just now: the same name and address is
    // someone else.
    table.game.receive(kBob, "CMD_chat+3+hello");
    const int twin = table.comeBack("10.0.0.3", "Bob", "");
    EXPECT_EQ(table.game.sessions().name(twin), "Bob (2)");
    table.game.departure(twin);

    // Quiet for longer than the link's allowance: Bob is back on a new
    // connection, with his seat and cards.
    const hearts::Hand bobHand = table.round().hands[kBob];
    table.advancedMs += TableSessions::kQuietMs + 500;
    table.clearSent();
    EXPECT_EQ(table.comeBack("10.0.0.3", "Bob", ""), kBob);
    EXPECT_EQ(table.closed, std::vector<int>{kBob});
    EXPECT_EQ(table.game.sessions().name(kBob), "Bob");
    EXPECT_EQ(table.round().hands[kBob].held(), bobHand.held());
    EXPECT_EQ(table.to(kBob, Command::Mycards).size(), 1u);
}

TEST(Links, AQuietLinkIsToldToTheCopiesThatWatchLinksOnly) {
    TableOnALine table;
    EXPECT_FALSE(table.game.tickLinks()) << "nobody watches links: no second runs";
    table.request(1, Command::Features, 1, "link");
    table.request(kAnn, Command::Features, kAnn, "link");
    table.clearSent();
    ASSERT_TRUE(table.game.tickLinks());
    EXPECT_EQ(table.to(1, Command::Alive), std::vector<std::string>{"CMD_alive+"});
    EXPECT_EQ(table.to(kAnn, Command::Alive).size(), 1u);
    EXPECT_TRUE(table.to(kBob).empty()) << "Bob's copy did not ask";

    // Ann is not heard for four seconds while the host's player is.
    table.advancedMs += 4000;
    table.game.receive(1, "CMD_alive+1+");
    table.clearSent();
    table.game.tickLinks();
    EXPECT_EQ(table.to(1, Command::Quiet), std::vector<std::string>{"CMD_quiet+2+4+"});
    EXPECT_TRUE(table.to(kAnn, Command::Quiet).empty());
    EXPECT_TRUE(table.to(kBob).empty());
    // Bob's older copy says nothing unasked: his silence is never told.
    for (const auto& [number, text] : table.sent) {
        EXPECT_EQ(text.find("CMD_quiet+3+"), std::string::npos);
    }
    // Heard again: said at once.
    table.clearSent();
    table.game.receive(kAnn, "CMD_alive+2+");
    EXPECT_EQ(table.to(1, Command::Quiet), std::vector<std::string>{"CMD_quiet+2+0+"});
}

TEST(Links, ADroppedPlayerWhoseCopyComesBackByItselfHasAFewSecondsToDoSo) {
    // Ann's copy watches its link and holds the seat's token; Bob's does
    // not. Each drops on their turn: the computer waits for Ann, and plays
    // for Bob at its pace as it always did.
    TableOnALine table;
    table.botSpeed = 300;
    table.request(kAnn, Command::Features, kAnn, "link");
    for (const int seat : {kAnn, kBob}) {
        table.playUntilTurnOf(seat);
        table.game.departure(seat);
        ASSERT_TRUE(table.game.computerTimer().enabled);
        EXPECT_EQ(table.game.computerTimer().intervalMs,
                  seat == kAnn ? TableSessions::kReturnGraceMs : 300)
            << "seat " << seat;
        if (seat == kAnn) {
            // She is back in time: her move is hers.
            const std::string token = table.tokenOf(kAnn);
            ASSERT_EQ(table.comeBack("10.1.1.1", "Ann", token), kAnn);
            const int before = table.cardsPlayed();
            table.game.computerTimerExpired();
            EXPECT_EQ(table.cardsPlayed(), before) << "the computer did not play for her";
            table.game.receive(kAnn,
                               "CMD_playcard+2+" + std::to_string(table.legalSlot(kAnn)) + "+");
            EXPECT_EQ(table.cardsPlayed(), before + 1);
        }
    }
}

TEST(Links, InThePassingTheComputerPassesForAPlayerWhoDoesNotComeBackInTime) {
    TableOnALine table;
    table.request(kAnn, Command::Features, kAnn, "link");
    ASSERT_EQ(table.round().phase, hearts::Phase::Pass);
    table.game.departure(kAnn);
    EXPECT_FALSE(table.round().passed[kAnn]) << "her pass waits for her";
    ASSERT_TRUE(table.game.computerTimer().enabled);
    EXPECT_EQ(table.game.computerTimer().intervalMs, TableSessions::kReturnGraceMs);
    table.game.computerTimerExpired();
    EXPECT_TRUE(table.round().passed[kAnn]) << "the computer passed once she did not come";
}

TEST(Links, APlayerBackInTimeForThePassingPassesThemselves) {
    TableOnALine table;
    table.request(kAnn, Command::Features, kAnn, "link");
    const std::string token = table.tokenOf(kAnn);
    table.game.departure(kAnn);
    table.clearSent();
    ASSERT_EQ(table.comeBack("10.1.1.1", "Ann", token), kAnn);
    const std::string direction = std::to_string(table.round().passDirection);
    EXPECT_EQ(table.to(kAnn, Command::Passcards),
              std::vector<std::string>{"CMD_passcards+2+" + direction + "+"});
    const hearts::Hand& hand = table.round().hands[kAnn];
    std::vector<int> slots;
    for (int slot = 1; slot <= 13 && slots.size() < 3; ++slot) {
        if (hand.at(slot) != 0) {
            slots.push_back(slot);
        }
    }
    table.game.receive(kAnn,
                       protocol::build(Command::Passcards, kAnn, slots[0], slots[1], slots[2]));
    EXPECT_TRUE(table.round().passed[kAnn] || table.round().phase == hearts::Phase::Play)
        << "her own pass counted";
}
