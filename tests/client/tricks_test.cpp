/*
 * Checks which of my cards the table model lets me play under the trick rules, and that it keeps
 * the last trick and a per-round score sheet. Each rule case builds its own model: seat 1, a game
 * with the safe option on or off, round 1 and the case's cards dealt from slot 1, then a canned
 * lead or follow, with or without an earlier trick. The cards marked playable are compared with
 * the case's list.
 */
#include "tablemodel.h"

using Tricks = TableModel;

namespace {

// One earlier trick of the round that I sat out: ends the first trick and,
// with a heart in it, breaks hearts.
const std::vector<std::string> kTrickWithoutHearts = {
    "CMD_nextplayer+2+0+", "CMD_heplayed+2+14+12+", "CMD_heplayed+3+15+12+",
    "CMD_heplayed+4+16+12+", "CMD_tooktrick+2+1+"};
// Same as the list above except that seat 3 plays card 40, a heart, in place of 15.
const std::vector<std::string> kTrickWithAHeart = {"CMD_nextplayer+2+0+", "CMD_heplayed+2+14+12+",
                                                   "CMD_heplayed+3+40+12+", "CMD_heplayed+4+16+12+",
                                                   "CMD_tooktrick+2+1+"};

std::vector<std::string> lead() {
    return {"CMD_nextplayer+1+0+"};
}
std::vector<std::string> follow(const std::string& ledCard) {
    const std::string led = std::to_string(card(ledCard));
    return {"CMD_nextplayer+4+0+", "CMD_heplayed+4+" + led + "+12+",
            "CMD_nextplayer+1+" + led + "+"};
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST_F(Tricks, TheCardsIMayNotPlayAreMarked) {
    struct Case {
        const char* what;
        bool safe;
        std::string hand;
        std::vector<std::string> lines;
        std::string playable;
    };
    // With the safe option, the first trick bars points cards from a void hand unless it holds
    // nothing else, so 4D QS 3H leaves only 4D while QS 3H 9H keeps all three. The queen played in
    // an earlier trick does not break hearts, and when it is not my turn every card reads as
    // playable.
    const Case cases[] = {
        {"first lead: the two of clubs", false, "2C 5C QS 3H", lead(), "2C"},
        {"follow suit", false, "5C 9C 4D QS 3H", kTrickWithoutHearts + follow("KC"), "5C 9C"},
        {"void: anything", false, "4D QS 3H", kTrickWithoutHearts + follow("KC"), "4D QS 3H"},
        {"first trick, void, not safe", false, "4D QS 3H", follow("2C"), "4D QS 3H"},
        {"first trick, void, safe", true, "4D QS 3H", follow("2C"), "4D"},
        {"first trick, safe, only points", true, "QS 3H 9H", follow("2C"), "QS 3H 9H"},
        {"lead before hearts broken", false, "4D QS 3H", kTrickWithoutHearts + lead(), "4D QS"},
        {"lead after hearts broken", false, "4D QS 3H", kTrickWithAHeart + lead(), "4D QS 3H"},
        {"lead with only hearts", false, "3H 9H", kTrickWithoutHearts + lead(), "3H 9H"},
        {"the queen does not break hearts", false, "4D 3H",
         std::vector<std::string>{"CMD_nextplayer+2+0+", "CMD_heplayed+2+14+12+",
                                  "CMD_heplayed+3+37+12+", "CMD_heplayed+4+16+12+",
                                  "CMD_tooktrick+2+1+"} +
             lead(),
         "4D"},
        {"not my turn: nothing marked", false, "5C 4D 3H",
         kTrickWithoutHearts + std::vector<std::string>{"CMD_nextplayer+4+0+"}, "5C 4D 3H"},
    };
    for (const Case& c : cases) {
        TableState fresh;
        fresh.people().setPlayerName("Me");
        fresh.apply("CMD_sendlogininfo+1");
        fresh.apply("CMD_newplayerinfo+1+Me");
        // The third startgame field carries the safe option, 1 or 0.
        fresh.apply(std::string("CMD_startgame+Me+100+") + (c.safe ? "1" : "0") + "+");
        fresh.apply("CMD_startround+1+");
        std::string cards = "CMD_mycards+1";
        const auto dealt = ::hand(c.hand);
        for (std::size_t i = 0; i < dealt.size(); ++i) {
            cards += "+" + std::to_string(i + 1) + "+" + std::to_string(dealt[i]);
        }
        fresh.apply(cards);
        for (const std::string& line : c.lines) {
            fresh.apply(line);
        }
        std::vector<int> mayPlay;
        for (int slot : fresh.hand().places()) {
            if (slot != 0 && fresh.hand().mayPlay(slot)) {
                mayPlay.push_back(fresh.hand().cards().at(slot));
            }
        }
        // Sorted so the hand's shown order does not affect the comparison.
        std::sort(mayPlay.begin(), mayPlay.end());
        EXPECT_EQ(mayPlay, ::hand(c.playable)) << c.what;
    }
}

TEST_F(Tricks, PassingMarksNothing) {
    deal(1, "2C 5C QS 3H");
    // While passing, every card stays playable.
    host("CMD_passcards+1+1+");
    EXPECT_EQ(playable(), ::hand("2C 5C QS 3H"));
}

TEST_F(Tricks, TheLastTrickAndTheScoreSheetOverARound) {
    deal(1, "2C 5C QS 3H");
    host({"CMD_newplayerinfo+2+Bob", "CMD_nextplayer+1+0+", "CMD_heplayed+1+1+3+",
          "CMD_heusecard+1+1+", "CMD_nextplayer+2+1+", "CMD_heplayed+2+5+3+", "CMD_nextplayer+3+1+",
          "CMD_heplayed+3+37+3+", "CMD_nextplayer+4+1+", "CMD_heplayed+4+3+3+",
          "CMD_tooktrick+2+1+"});
    const GameInPlay::Trick& last = state.game().lastTrick();
    EXPECT_EQ(last.leader, 1);
    EXPECT_EQ(last.taker, 2);
    // Seat 1 led, so the play order runs 1 to 4; cards is indexed by seat, so index 3 holds seat
    // 3's queen, 37.
    EXPECT_EQ(last.order, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(last.cards[3], 37);
    // The next trick begins: the table clears, the last trick stays.
    host({"CMD_nextplayer+2+0+", "CMD_heplayed+2+40+2+"});
    EXPECT_EQ(state.game().trick().count, 1);
    EXPECT_EQ(state.game().lastTrick().taker, 2);
    EXPECT_TRUE(state.game().heartsBroken());
    host({"CMD_heplayed+3+41+2+", "CMD_heplayed+4+42+2+", "CMD_heplayed+1+43+2+",
          "CMD_tooktrick+3+1+"});
    EXPECT_EQ(state.game().lastTrick().taker, 3);
    EXPECT_EQ(state.game().lastTrick().leader, 2);

    // Fields read moon seat 0, then seat, points and total: seat 2 on 13, seat 3 on 4, seat 4 on
    // 9.
    host("CMD_endround+0+1+0+0+2+13+13+3+4+4+4+9+9");
    host({"CMD_startround+2+", "CMD_endround+4+1+26+26+2+26+39+3+26+30+4+0+9"});
    ASSERT_EQ(state.game().rounds().size(), 2u);
    const GameInPlay::RoundRecord& first = state.game().rounds()[0];
    EXPECT_EQ(first.round, "1");
    EXPECT_EQ(first.points, (std::array<int, 5>{0, 0, 13, 4, 9}));
    // Seat 2 is the queen taker because it took the first trick, which held card 37.
    EXPECT_EQ(first.queenTaker, 2);
    EXPECT_EQ(first.moon, 0);
    const GameInPlay::RoundRecord& second = state.game().rounds()[1];
    EXPECT_EQ(second.round, "2");
    EXPECT_EQ(second.moon, 4);
    // Round 2 has no trick lines, so no queen taker is recorded.
    EXPECT_EQ(second.queenTaker, 0);
    EXPECT_EQ(second.totals, (std::array<int, 5>{0, 26, 39, 30, 9}));
    // A new game starts a new sheet.
    host("CMD_startgame+Me+100+0+");
    EXPECT_TRUE(state.game().rounds().empty());
    EXPECT_TRUE(state.game().lastTrick().empty());
}
