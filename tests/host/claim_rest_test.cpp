// Claiming the rest of a round at the host: positions near a round's end
// built as kept games, taken up, and claimed by the player at seat 1.
#include "hostharness.h"
#include "keptgame.h"

#include <gtest/gtest.h>

using protocol::Command;

namespace {

// Two cards left in each hand, seat 1 to lead; every other card played,
// their hearts and the queen taken by seat 2.
KeptGame lastTwoTricks(const std::array<std::string, 5>& hands) {
    KeptGame game;
    game.startedAt = 1797000000;
    game.roundNumber = 1;
    hearts::Round& round = game.round;
    round.phase = hearts::Phase::Play;
    round.passDirection = 1;
    round.turn = 1;
    round.trick.leader = 1;
    round.trick.heartsBroken = true;
    round.trick.pointsTaker = 2;
    // held gathers the eight cards given out; hands[0] is never read.
    hearts::CardMask held = 0;
    for (int seat = 1; seat <= 4; ++seat) {
        int slot = 1;
        for (const int card : ::hand(hands[static_cast<std::size_t>(seat)])) {
            round.hands[static_cast<std::size_t>(seat)].put(slot++, card);
            held |= hearts::cardBit(card);
        }
    }
    // Every card not held counts as played, with its points given to seat 2: in the first case the
    // held hearts are 2H to 5H, so seat 2 gets the other 9 hearts and the queen, 22.
    for (int card = 1; card <= 52; ++card) {
        if ((held & hearts::cardBit(card)) == 0) {
            round.playedCards |= hearts::cardBit(card);
            round.points[2] += hearts::cardPoints(card);
        }
    }
    // Eleven tricks taken, the 44 played cards, leaving two per hand.
    round.tricks = {0, 3, 4, 2, 2};
    // Seat 1's kept name and address match the join below, so that connection takes seat 1.
    game.names[1] = "You";
    game.addresses[1] = "127.0.0.1";
    return game;
}

} // namespace

// A claim holds only if no other hand can still win a trick: in the second case seat 3's 3 of
// diamonds beats seat 1's 2 of diamonds, so the host refuses and names that card. In the last case
// no points are left; seat 2 already has all 26, so it shoots the moon and the others score 26.
TEST(ClaimRest, TheHostEndsTheRoundOnlyForAClaimThatHolds) {
    const struct {
        const char* what;
        std::array<std::string, 5> hands;
        const char* refusal; // empty: the round ends
        std::array<int, 5> points;
    } cases[] = {
        {"the two top spades take both tricks",
         {"", "AS KS", "2H 3H", "2C 3C", "4H 5H"},
         "",
         {0, 4, 22, 0, 0}},
        {"a diamond after the ace, and Klick is not void",
         {"", "AS 2D", "2H 3H", "3D 2C", "4H 5H"},
         "Not yet: Klick can still win a trick with the 3 of diamonds.",
         {}},
        {"low cards with hearts still out: Klot takes a trick",
         {"", "2C 2D", "4C 4D", "2H 3H", "4H 5H"},
         "Not yet: Klot can still win a trick with the 4 of clubs.",
         {}},
        {"no points left to take (Klot took them all: the moon)",
         {"", "2C 3D", "4C 5C", "6D 7D", "AC 8D"},
         "",
         {0, 26, 0, 26, 26}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostHarness host;
        KeptGame game = lastTwoTricks(c.hands);
        host.game.resumeGame(game, 60);
        ASSERT_EQ(host.join("You", HostGame::kVersion, "127.0.0.1"), 1);
        // Sent lines so far, so told holds only what the claim sends to seat 1.
        const std::size_t before = host.sent.size();
        host.game.claimRest(1);
        const std::vector<std::string> told = host.sentSince(before, 1);
        if (std::string(c.refusal).empty()) {
            ASSERT_FALSE(host.to(1, Command::Endround).empty());
            EXPECT_EQ(host.game.course().claims(), 1);
            for (int seat = 1; seat <= 4; ++seat) {
                // In the first case seat 1 wins both tricks and adds the four held hearts, 4
                // points.
                EXPECT_EQ(host.game.course().score(seat), c.points[static_cast<std::size_t>(seat)]);
            }
        } else {
            ASSERT_EQ(told.size(), 1u);
            // A refusal is one chat line from seat 0, colored with the |clBlue suffix.
            EXPECT_EQ(told.front(), std::string("CMD_chat+0+") + c.refusal + "|clBlue");
            EXPECT_TRUE(host.to(1, Command::Endround).empty());
            EXPECT_EQ(host.game.course().claims(), 0);
        }
    }
}

TEST(ClaimRest, WithTheOptionOnARoundEndsByItselfWhenNoPointsAreLeft) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        HostHarness host;
        host.game.course().setEndWithoutPoints(on);
        // The trick before these two has just been taken by seat 1.
        KeptGame game = lastTwoTricks({"", "2C 3D", "4C 5C", "6D 7D", "AC 8D"});
        // No one in turn and a one-tick pause before the next trick led by seat 1, so
        // pauseTimerExpired decides whether the round goes on.
        game.round.turn = 0;
        game.nextLeader = 1;
        game.pause = Pause::NextTrick;
        game.pauseTicks = 1;
        host.game.resumeGame(game, 60);
        ASSERT_EQ(host.join("You", HostGame::kVersion, "127.0.0.1"), 1);
        host.game.pauseTimerExpired();
        EXPECT_EQ(host.to(1, Command::Endround).size(), on ? 1u : 0u);
        EXPECT_EQ(host.to(1, "CMD_chat+0+No points are left in this round: it ends here.").size(),
                  on ? 1u : 0u);
        // With the option off, play continues and the next player is told instead.
        EXPECT_EQ(host.to(1, Command::Nextplayer).size(), on ? 0u : 1u);
        // An automatic end does not count as a claim.
        EXPECT_EQ(host.game.course().claims(), 0);
    }
}

TEST(ClaimRest, AtASharedTableTheClaimersCardsAreShownToEveryoneAndOnlyTheAskerHearsFeatures) {
    HostHarness host;
    host.game.setHeadless(true);
    KeptGame game = lastTwoTricks({"", "AS KS", "2H 3H", "2C 3C", "4H 5H"});
    game.names[1] = "Ann";
    game.addresses[1] = "10.0.0.1";
    game.names[2] = "Bob";
    game.addresses[2] = "10.0.0.2";
    host.game.resumeGame(game, 60);
    // Bob joins first yet gets seat 2, the seat kept under his name and address.
    ASSERT_EQ(host.joinFrom("10.0.0.2", "Bob"), 2);
    ASSERT_EQ(host.joinFrom("10.0.0.1", "Ann"), 1);
    ASSERT_FALSE(host.game.course().held());

    // A copy that did not say it claims is not heard.
    host.request(1, Command::Claimrest, 1);
    EXPECT_TRUE(host.to(2, Command::Endround).empty());

    // Asked first, as this copy does: the answer goes to Ann alone.
    host.request(1, Command::Features, 1, "undo,claim,later");
    // Of the three features asked for, only claim is answered back.
    EXPECT_EQ(host.to(1, Command::Features), std::vector<std::string>{"CMD_features+claim"});
    EXPECT_TRUE(host.to(2, Command::Features).empty());
    // Bob cannot claim for Ann.
    host.request(2, Command::Claimrest, 1);
    EXPECT_TRUE(host.to(2, Command::Endround).empty());
    host.request(1, Command::Claimrest, 1);
    // The claimer's cards are listed low to high in a chat line that both seats get.
    const std::string shown = "CMD_chat+0+Ann claimed the rest of the round with the king of "
                              "spades and the ace of spades.|clBlue";
    EXPECT_EQ(host.to(2, shown).size(), 1u);
    EXPECT_EQ(host.to(1, shown).size(), 1u);
    ASSERT_EQ(host.to(2, Command::Endround).size(), 1u);
    EXPECT_EQ(host.game.course().score(1), 4);
}
