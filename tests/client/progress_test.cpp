/*
 * Drives the fixture's table model with host protocol lines and checks what it then shows and
 * says: status text, turn marks, trick cards, seat counts, scores, cues and the lines it sends
 * back. Most tests first take a seat with arrive, then feed messages and read the game, people and
 * hand views of that one state. Case tables that loop on the shared model first return it to a
 * known moment. TheWinnerAndTheTally instead builds a fresh TableState per case, so no finished
 * game recorded in one case shows up in the next.
 */
#include "tablemodel.h"

using Progress = TableModel;

TEST_F(Progress, RefusalsShowTheirTextsAndGiveTheTurnBack) {
    arrive(2);
    struct Case {
        std::string message;
        std::string status;
        bool mine;
    };
    const Case cases[] = {
        {"CMD_error+2+1+", "You must lead the 2 of clubs.", true},
        {"CMD_error+2+2+", "Invalid Card.", true},
        {"CMD_error+2+3+", "You cannot lead a heart until hearts are broken.", true},
        {"CMD_error+2+4+27+", "You must follow suit.", true},
        {"CMD_error+2+5+", "The First Trick is Safe from point cards.", true},
        // A code the protocol does not have is no message at all.
        {"CMD_error+2+9+", "Choose 3 Cards to Pass.", false},
        {"CMD_error+3+1+", "Choose 3 Cards to Pass.", false},
    };
    for (const Case& c : cases) {
        // Passing again before each case puts the turn back at nobody, as the next assert checks.
        // A refusal that gave the turn to seat 2 in one case cannot then carry into the next.
        host({"CMD_passcards+2+1+", "CMD_passedcards+2+1+2+3+"});
        // Cleared so that only the refusal's own cue is compared.
        cues.clear();
        ASSERT_EQ(state.game().turnSeat(), 0);
        host(c.message);
        EXPECT_EQ(state.game().statusText(), c.status) << c.message;
        // Only a refusal for my seat (2) with a known code gives the turn back and plays the error
        // cue. Seat 3's refusal and code 9 leave the passing prompt as it was.
        EXPECT_EQ(state.game().turnSeat(), c.mine ? 2 : 0) << c.message;
        EXPECT_EQ(cues, c.mine ? std::vector<std::string>{"error"} : std::vector<std::string>{});
    }
}

TEST_F(Progress, AGameStartsAndARoundIsPlayed) {
    arrive(1);
    // The 150 is read back as the score played to, and the trailing 1 as the safe-first-trick
    // mark.
    host({"CMD_newplayerinfo+3+Cy", "CMD_startgame+Me+150+1+"});
    EXPECT_TRUE(state.game().safeShown());
    EXPECT_EQ(state.game().playToText(), "150");
    EXPECT_EQ(statusLines.back(), "0+You have started a game.");
    // The empty seats 2 and 4 show computer names, while seat 3 shows the player who arrived.
    EXPECT_EQ(state.people().seatName(2), "Klot");
    EXPECT_EQ(state.people().seatName(3), "Cy");
    EXPECT_EQ(state.people().seatName(4), "Kling");

    host("CMD_startround+2+");
    EXPECT_EQ(state.game().roundText(), "2");
    // Once a round starts, only the other three seats show card backs, 13 each.
    EXPECT_FALSE(state.game().seat(1).backsShown);
    for (int seat = 2; seat <= 4; ++seat) {
        EXPECT_TRUE(state.game().seat(seat).backsShown);
        EXPECT_EQ(state.game().seat(seat).cardsHeld, 13);
    }
    cues.clear();
    // The last field of heplayed is the cards left after the play. Seat 2 plays with 0 left, which
    // is why its backs go below, while my play leaves 12.
    host({"CMD_nextplayer+1+0+", "CMD_heplayed+1+1+12+", "CMD_nextplayer+2+1+",
          "CMD_heplayed+2+37+0+"});
    EXPECT_EQ(state.game().turnMark(), 2);
    EXPECT_EQ(state.game().statusText(), "Klot's turn.");
    EXPECT_EQ(state.game().trick().cards[1], 1);
    EXPECT_EQ(state.game().trick().cards[2], 37);
    EXPECT_EQ(state.game().trick().leader, 1);
    // The last card of the hand: its backs go.
    EXPECT_FALSE(state.game().seat(2).backsShown);
    EXPECT_EQ(cues, (std::vector<std::string>{"turn", "placecard", "queen"}));

    host("CMD_tooktrick+2+1+");
    EXPECT_TRUE(state.game().seat(2).trickWinner);
    EXPECT_EQ(state.game().seat(2).tricks, 1);
    EXPECT_EQ(state.game().trick().taker, 2);
    EXPECT_EQ(state.game().statusText(), "Klot took the trick.");
    // Taking the trick clears the turn mark, and the status names the taker.
    EXPECT_EQ(state.game().turnMark(), 0);
    EXPECT_EQ(cues.back(), "wave12") << "the queen taken has its own cue";
    // The cards stay until the next trick begins.
    EXPECT_EQ(state.game().trick().cards[1], 1);
    // The next trick's first turn, not the take itself, clears the table's cards and the winner
    // mark.
    host("CMD_nextplayer+2+0+");
    EXPECT_EQ(state.game().trick().cards[1], 0);
    EXPECT_FALSE(state.game().seat(2).trickWinner);

    // The first field names the seat that shot the moon (2), then come groups of seat, points
    // taken this round and total score. Seat 1 gets 26 and 26, while seat 2's 0 taken leaves its
    // taken count hidden.
    host("CMD_endround+2+1+26+26+2+0+0+3+26+26+4+26+26");
    EXPECT_EQ(state.game().statusText(), "Posting scores\u2026");
    EXPECT_TRUE(state.game().seat(2).moon);
    EXPECT_FALSE(state.game().seat(1).moon);
    EXPECT_EQ(state.game().seat(1).score, 26);
    EXPECT_TRUE(state.game().seat(1).takenShown);
    EXPECT_EQ(state.game().seat(1).taken, 26);
    EXPECT_FALSE(state.game().seat(2).takenShown);
    EXPECT_EQ(cues.back(), "roundover");
}

TEST_F(Progress, MyTurnAndTheTurnSounds) {
    arrive(3);
    host("CMD_nextplayer+3+0+");
    EXPECT_EQ(state.game().statusText(), "Your Turn.");
    EXPECT_EQ(state.game().turnMark(), 3);
    EXPECT_TRUE(state.game().myTurn());
    // With the turn sound set to 1, the same turn message cues turnnew instead of turn.
    state.game().setTurnSound(1);
    host("CMD_nextplayer+3+0+");
    EXPECT_EQ(cues, (std::vector<std::string>{"turn", "turnnew"}));
}

TEST_F(Progress, TheWinnerAndTheTally) {
    struct Case {
        int mySeat;
        std::string seated; // who came to seat 3
        std::string message;
        std::string line;
        std::vector<std::string> recorded;
        int winnerSeat;
    };
    // A name may itself hold a '+', as "A+B" does, and it reaches the status line and the tally
    // whole.
    const Case cases[] = {
        {1, "", "CMD_winner+1+Me+", "0+You have won the game!", {"mine"}, 1},
        {1, "CMD_newplayerinfo+3+A+B", "CMD_winner+3+A+B+", "0+A+B has won the game!", {"A+B"}, 3},
        // A computer seat is named as the table shows it, not as the host's
        // computer player calls itself.
        {1, "", "CMD_winner+3+Klock+", "0+Klick has won the game!", {"Klick"}, 3},
        {6, "", "CMD_winner+3+Kling+", "0+Klick has won the game!", {}, 3},
    };
    for (const Case& c : cases) {
        // A new model per case, with its own recorder, so the tally read through these references
        // starts empty each time.
        TableState fresh;
        RecordedEvents heard;
        const std::vector<std::string>& lines = heard.statusLines;
        const std::vector<std::string>& tally = heard.recorded;
        fresh.people().setPlayerName("Me");
        fresh.setEvents(&heard);
        fresh.setHostFlag(true);
        fresh.apply("CMD_sendlogininfo+" + std::to_string(c.mySeat));
        fresh.apply("CMD_newplayerinfo+" + std::to_string(c.mySeat) + "+Me");
        // An empty seated line means no one else arrives before the game.
        if (!c.seated.empty()) {
            fresh.apply(c.seated);
        }
        fresh.apply("CMD_startgame+Me+100+0+");
        EXPECT_FALSE(fresh.game().startButtonShown());
        fresh.apply(c.message);
        EXPECT_EQ(fresh.game().statusText(), "Game Over!");
        EXPECT_TRUE(fresh.game().startButtonShown());
        EXPECT_EQ(lines.back(), c.line);
        // A watcher (seat 6) records no finished game at all, and nobody else's win is added to
        // the tally.
        EXPECT_EQ(tally, c.recorded) << c.message;
        EXPECT_TRUE(fresh.game().seat(c.winnerSeat).winner);
    }
}

TEST_F(Progress, AGameJoinedWhileItRuns) {
    arrive(5);
    // The fields are score played to (150), safe mark (1), round (3), turn seat (2), phase (play),
    // then one group per seat of seat, score, tricks and card on the table. Seat 1 has 20, 3, 0
    // and seat 2 has 5, 1, 14. The tricks 3+1+0+2 make six done.
    host({"CMD_existingplayers+3+Cy",
          "CMD_gamestats+150+1+3+2+play+1+20+3+0+2+5+1+14+3+0+0+0+4+61+2+40"});
    EXPECT_EQ(state.game().playToText(), "150");
    EXPECT_EQ(state.game().roundText(), "3");
    EXPECT_TRUE(state.game().safeShown());
    EXPECT_EQ(state.game().turnSeat(), 2);
    EXPECT_EQ(state.game().seat(1).score, 20);
    EXPECT_EQ(state.game().seat(1).tricks, 3);
    EXPECT_EQ(state.game().trick().cards[2], 14);
    EXPECT_EQ(state.game().trick().cards[4], 40);
    EXPECT_EQ(state.game().trick().cards[3], 0);
    // Six tricks are done: seven cards each, one less for a card on the table.
    EXPECT_EQ(state.game().seat(1).cardsHeld, 7);
    EXPECT_EQ(state.game().seat(2).cardsHeld, 6);
    EXPECT_TRUE(state.game().heartsBroken());
    // The newcomer sees the table as the others do: every seat named, the
    // turn marked, the status of the moment.
    EXPECT_EQ(state.people().seatName(1), "You");
    EXPECT_EQ(state.people().seatName(2), "Klot");
    EXPECT_EQ(state.people().seatName(3), "Cy");
    EXPECT_EQ(state.game().turnMark(), 2);
    EXPECT_EQ(state.game().statusText(), "Klot's turn.");
    // During passing nobody's turn is marked.
    host("CMD_gamestats+100+0+1+0+pass+1+0+0+0+2+0+0+0+3+0+0+0+4+0+0+0");
    EXPECT_EQ(state.game().turnMark(), 0);
    EXPECT_EQ(state.game().statusText(), "Passing cards\u2026");
}

TEST_F(Progress, ANewTableForgetsTheOldButNotThePlayer) {
    arrive(2);
    state.game().setBotSpeed(500);
    host({"CMD_startgame+Ann+100+1+", "CMD_startround+1+", "CMD_mycards+2+1+5",
          "CMD_newplayerinfo+6+Eve"});
    // Eve at seat 6 is a watcher, so the reset's clearing of the watcher list should count as
    // exactly one more change.
    const int watcherChangesBefore = events.watcherChanges;
    state.hostClosed();
    EXPECT_FALSE(state.people().connected());
    EXPECT_EQ(state.game().statusText(), "The host has closed the table.");
    EXPECT_EQ(statusLines.back(), "0+The host has closed the table.");
    EXPECT_EQ(shownCards(), std::vector<int>{5}) << "the table stays in view";
    // After the host closed, choosing a card sends nothing, though the hand stays in view.
    state.hand().choose(1);
    EXPECT_TRUE(sent.empty());

    state.reset();
    EXPECT_EQ(state.people().mySeat(), 0);
    EXPECT_TRUE(shownCards().empty());
    EXPECT_TRUE(state.people().watchers().empty());
    EXPECT_EQ(events.watcherChanges, watcherChangesBefore + 1);
    EXPECT_EQ(state.people().seatName(2), "<Waiting>");
    // The bot speed chosen before the reset survives it, like the player's name used in the login
    // below.
    EXPECT_EQ(state.game().botSpeed(), 500);
    // The new table's messages reach the same model.
    host({"CMD_sendlogininfo+3", "CMD_newplayerinfo+3+Me"});
    EXPECT_EQ(sent, (std::vector<std::string>{"CMD_logininfo+3+1.0.9+Me",
                                              "CMD_features+3+claim,roundseen,deals,turns,link"}));
    EXPECT_EQ(state.people().seatName(3), "Me");
}

TEST_F(Progress, StartButtonAndBotSpeed) {
    const int& requests = events.startRequests;
    state.game().startButton();
    // Without a connection the start button only shows a box, and the speed chosen is kept but not
    // sent.
    EXPECT_EQ(boxes, std::vector<std::string>{"You are not connected"});
    state.game().chooseBotSpeed(500);
    EXPECT_EQ(state.game().botSpeed(), 500);
    EXPECT_TRUE(sent.empty());
    arrive(1);
    state.game().startButton();
    EXPECT_EQ(requests, 1);
    state.game().chooseBotSpeed(2000);
    EXPECT_EQ(state.game().botSpeed(), 2000);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"CMD_botspeed+1+2000+"});
    // setBotSpeed stores without sending. The 123 reads back as 1000, not as given.
    state.game().setBotSpeed(123);
    EXPECT_EQ(state.game().botSpeed(), 1000);
    EXPECT_TRUE(sent.empty());
}

TEST_F(Progress, TheStarterNameCannotBreakTheMessage) {
    state.people().setPlayerName("A+B");
    arrive(1);
    state.game().sendStartGame("200", 1);
    // The '+' in the name is sent as a space, so the starter name stays one field of the message.
    EXPECT_EQ(takeSent(), std::vector<std::string>{"CMD_startgame+A B+200+1+"});
}

TEST_F(Progress, HostMessagesOutOfRangeChangeNothing) {
    deal(1, "2C 5C QS 3H");
    host({"CMD_existingplayers+2+Bob", "CMD_nextplayer+1+0+"});
    const std::vector<int> hand = shownCards();
    // Each line holds a seat, card, slot or code out of range, such as seat 0, 9 or 77, card 53 or
    // -1, slot 0 or 14, or error 99. Others carry a non-numeric seat or no fields at all, and the
    // checks below expect none of them to change seat, hand, names, watchers, pass arrow or trick
    // counts.
    const std::vector<std::string> hostile = {
        "CMD_sendlogininfo+0",
        "CMD_sendlogininfo+99",
        "CMD_newplayerinfo+0+Zero",
        "CMD_newplayerinfo+-3+Minus",
        "CMD_newplayerinfo+10+Ten",
        "CMD_playerdisconnected+77+X",
        "CMD_justwatching+9+1",
        "CMD_nextplayer+9+0+",
        "CMD_heplayed+0+5+12+",
        "CMD_heplayed+2+53+12+",
        "CMD_heplayed+2+-1+12+",
        "CMD_heplayed+9+5+12+",
        "CMD_heusecard+1+14+",
        "CMD_heusecard+1+-1+",
        "CMD_tooktrick+0+1+",
        "CMD_tooktrick+5+1+",
        "CMD_endround+9+7+26+26",
        "CMD_mycards+1+0+5",
        "CMD_mycards+1+14+5",
        "CMD_mycards+1+2+99",
        "CMD_passcards+1+7+",
        "CMD_passedcards+1+0+14+99+",
        "CMD_error+1+99+",
        "CMD_winner+0+Nobody+",
        "CMD_gamestats+100+0+1+9+play+9+1+1+1+0+5+5+70",
        "CMD_nextplayer+x+0+",
        "CMD_heplayed+",
        "CMD_endround+",
    };
    for (const std::string& line : hostile) {
        host(line);
    }
    EXPECT_EQ(state.people().mySeat(), 1);
    EXPECT_EQ(shownCards(), hand);
    EXPECT_EQ(state.people().seatName(2), "Bob");
    EXPECT_TRUE(state.people().watchers().empty());
    EXPECT_EQ(state.hand().passArrow(), 0);
    // The trick counts must stay within 0..13 even after the gamestats line with its out-of-range
    // fields.
    for (int seat = 1; seat <= 4; ++seat) {
        EXPECT_GE(state.game().seat(seat).tricks, 0);
        EXPECT_LE(state.game().seat(seat).tricks, 13);
    }
}

TEST_F(Progress, TheGameEndsWithItsStandings) {
    arrive(1);
    host({"CMD_newplayerinfo+2+Bob", "CMD_startgame+Me+100+0+", "CMD_startround+1+",
          // Bob takes the queen in the first round's only trick shown.
          "CMD_nextplayer+1+0+", "CMD_heplayed+1+1+12+", "CMD_heplayed+2+37+12+",
          "CMD_heplayed+3+5+12+", "CMD_heplayed+4+2+12+", "CMD_tooktrick+2+1+",
          "CMD_endround+0+1+0+0+2+20+20+3+6+6+4+0+0", "CMD_startround+2+",
          "CMD_endround+3+1+26+26+2+26+46+3+0+6+4+26+26", "CMD_startround+3+",
          "CMD_endround+0+1+10+36+2+60+106+3+3+9+4+13+39", "CMD_winner+3+Klock+"});
    // The totals end at Me 36, Bob 106, Klick 9 and Kling 39, which sorts Klick, Me, Kling, Bob.
    // Rounds won go by fewest points taken: round 1 is 0, 20, 6, 0, shared by Me and Kling, and
    // rounds 2 and 3 go to Klick with 0 and 3.
    const std::vector<GameInPlay::Standing> order = state.game().standings();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0].name, "Klick");
    EXPECT_EQ(order[0].place, 1);
    EXPECT_EQ(order[0].score, 9);
    EXPECT_EQ(order[0].roundsWon, 2) << "the fewest points in rounds 2 and 3";
    EXPECT_EQ(order[0].moons, 1);
    EXPECT_EQ(order[1].name, "Me");
    EXPECT_EQ(order[1].roundsWon, 1) << "none in round 1, shared with Kling";
    EXPECT_EQ(order[2].name, "Kling");
    EXPECT_EQ(order[2].roundsWon, 1);
    EXPECT_EQ(order[3].name, "Bob");
    EXPECT_EQ(order[3].queens, 1);
    EXPECT_EQ(order[3].place, 4);
    EXPECT_EQ(statusLines.back(), "0+Klick has won the game!");
}
