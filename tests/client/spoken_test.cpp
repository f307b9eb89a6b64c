// What a screen reader is told as a game goes on: one sentence for each
// change, in the order the table shows them.
#include "tablemodel.h"

using Spoken = TableModel;

namespace {

// Seats me at 1 and another player at 2, starts a game to 100 and begins round 1; seats 3 and 4
// are never introduced, yet the expected sentences name them, so those names come from the model.
const std::initializer_list<std::string> kSeatedAtATable = {
    "CMD_sendlogininfo+1", "CMD_newplayerinfo+1+Me", "CMD_existingplayers+2+Bob",
    "CMD_startgame+Me+100+0+", "CMD_startround+1+"};

} // namespace

TEST_F(Spoken, EachCardTrickRoundAndTheWinnerIsAnnouncedOnce) {
    host(kSeatedAtATable);
    // Seating's sentences are dropped so the list below starts at the first turn.
    events.announced.clear();
    // Seat 1's turn comes twice but is spoken once. Cards 1, 40, 37 and 5 make a 14-point trick:
    // 13 for the queen plus one heart. An endround line reads the moon seat, then seat, points and
    // total four times, so 0+1+0+0+...+3+14+14 means no moon and seat 3 on 14. The winner line's
    // own name field is not the one spoken.
    host({"CMD_nextplayer+1+0+", "CMD_nextplayer+1+0+", "CMD_heplayed+1+1+12+",
          "CMD_nextplayer+2+1+", "CMD_heplayed+2+40+12+", "CMD_nextplayer+3+1+",
          "CMD_heplayed+3+37+12+", "CMD_nextplayer+4+1+", "CMD_heplayed+4+5+12+",
          "CMD_tooktrick+3+1+", "CMD_nextplayer+3+0+", "CMD_heplayed+3+41+11+",
          "CMD_endround+0+1+0+0+2+0+0+3+14+14+4+12+12",
          "CMD_endround+4+1+26+26+2+26+26+3+26+40+4+0+12", "CMD_winner+3+Klack+"});
    const std::vector<std::string> expected = {
        "Your Turn.",
        "You play the 2 of clubs.",
        "Bob's turn.",
        "Bob plays the 2 of hearts. Hearts are broken.",
        "Klick's turn.",
        "Klick plays the queen of spades.",
        "Kling's turn.",
        "Kling plays the 6 of clubs.",
        "Klick took the trick, 14 points.",
        "Klick's turn.",
        "Klick plays the 3 of hearts.",
        "Round 1 over. Points: Me 0, Bob 0, Klick 14, Kling 12. Scores: Me 0, Bob 0, Klick 14, "
        "Kling 12.",
        "Round 1 over. Kling shot the moon. Points: Me 26, Bob 26, Klick 26, Kling 0. Scores: Me "
        "26, Bob 26, Klick 40, Kling 12.",
        "Game over. Klick has won the game.",
    };
    EXPECT_EQ(events.announced, expected);
}

TEST_F(Spoken, TheTrickAndEachSeatReadInWords) {
    host(kSeatedAtATable);
    host({"CMD_mycards+1+1+1+2+14+3+37+4+40", "CMD_nextplayer+2+0+"});
    EXPECT_EQ(state.game().trickSummary(), "No card on the table.");
    host({"CMD_heplayed+2+5+12+", "CMD_nextplayer+3+5+", "CMD_heplayed+3+40+12+",
          "CMD_nextplayer+4+5+"});
    EXPECT_EQ(state.game().trickSummary(), "The trick: Bob, 6 of clubs, led; Klick, 2 of hearts.");
    // Seat 2 shows 12 after one card; seat 4, in turn and yet to play, keeps 13 and reads "to
    // play" in place of a card.
    EXPECT_EQ(state.seatSummary(2), "Bob: 0 tricks, score 0, 12 cards in hand, played 6 of clubs.");
    EXPECT_EQ(state.seatSummary(4), "Kling: 0 tricks, score 0, 13 cards in hand, to play.");
    EXPECT_EQ(state.seatSummary(1), "Me: 0 tricks, score 0, 4 cards in hand.");
    host({"CMD_heplayed+4+2+12+", "CMD_nextplayer+1+5+", "CMD_heplayed+1+1+3+",
          "CMD_tooktrick+2+1+"});
    EXPECT_EQ(state.game().trickSummary(),
              "The trick: Bob, 6 of clubs, led; Klick, 2 of hearts; Kling, "
              "3 of clubs; Me, 2 of clubs. Bob took it.");
    // One trick reads in the singular, and the played card stays listed after the take.
    EXPECT_EQ(state.seatSummary(2), "Bob: 1 trick, score 0, 12 cards in hand, played 6 of clubs.");
}

// The cues of my turn, hearts broken and the queen taken: each once for
// its moment, in place of the card's or the trick's own sound, and each
// silent when turned off.
TEST_F(Spoken, TheCuesOfTheGameEachOnceAndEachSwitchable) {
    struct Case {
        const char* what;
        GameInPlay::CueChoices choices;
        std::vector<std::string> cues;
    };
    // For all on: turn, card 1 placecard, card 40 wave15 as the first heart, card 41 plain
    // placecard as hearts are already broken, the queen always queen, its take wave12 in place of
    // turnoverbad, then turn and placecard. The second choice is the hearts-broken cue, as the
    // last case shows.
    const Case cases[] = {
        {"all on",
         {true, true, true},
         {"turn", "placecard", "wave15", "placecard", "queen", "wave12", "turn", "placecard"}},
        {"all off",
         {false, false, false},
         {"placecard", "placecard", "placecard", "queen", "turnoverbad", "placecard"}},
        {"only hearts broken",
         {false, true, false},
         {"placecard", "wave15", "placecard", "queen", "turnoverbad", "placecard"}},
    };
    for (const Case& c : cases) {
        // A fresh model per case, so the cue choices are set before the first line is applied.
        TableState fresh;
        RecordedEvents heard;
        fresh.people().setPlayerName("Me");
        fresh.setEvents(&heard);
        fresh.game().setCueChoices(c.choices);
        for (const std::string& line : kSeatedAtATable) {
            fresh.apply(line);
        }
        heard.cues.clear();
        for (const char* line :
             {"CMD_nextplayer+1+0+", "CMD_heplayed+1+1+12+", "CMD_heplayed+2+40+12+",
              "CMD_heplayed+3+41+12+", "CMD_heplayed+4+37+12+", "CMD_tooktrick+3+1+",
              "CMD_nextplayer+1+0+", "CMD_heplayed+1+2+11+"}) {
            fresh.apply(line);
        }
        EXPECT_EQ(heard.cues, c.cues) << c.what;
    }
}

TEST_F(Spoken, ARoundBeginsWithItsNumberAndTheScoreToPlayTo) {
    host({"CMD_sendlogininfo+1", "CMD_newplayerinfo+1+Me", "CMD_startgame+Me+100+0+"});
    events.announced.clear();
    host({"CMD_startround+3+"});
    // The 3 comes from the startround line, the 100 from the startgame line.
    EXPECT_EQ(events.announced, std::vector<std::string>{"Round 3, playing to 100."});
}
