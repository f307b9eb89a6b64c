/*
 * Checks where seats sit and how they are named. One test covers the SeatMap rotation alone. The
 * rest feed host lines to the fixture's model and read its names, status lines, cues and sent
 * lines. They cover arrivals, watchers above seat 4, departures, the just-watching switch, the
 * host's seat requests, and the version and full-table lines.
 */
#include "tablemodel.h"

#include "seatmap.h"

using Seats = TableModel;

TEST(SeatMap, TheOwnSeatAtTheBottomAndAWatcherUnrotated) {
    struct Case {
        int mySeat;
        std::array<int, 4> positionOfSeat; // seats 1..4
    };
    // The rows fit position = (seat − mySeat) mod 4 + 1. For my seat 3, seat 1 gives (1−3) mod 4 +
    // 1 = 3. Seat 6, a watcher, keeps the table unrotated, as an unfixed map does.
    const Case cases[] = {{1, {1, 2, 3, 4}},
                          {2, {4, 1, 2, 3}},
                          {3, {3, 4, 1, 2}},
                          {4, {2, 3, 4, 1}},
                          {6, {1, 2, 3, 4}}};
    for (const Case& c : cases) {
        SeatMap map;
        EXPECT_EQ(map.position(3), 3) << "before the mapping is fixed";
        map.fix(c.mySeat);
        for (int seat = 1; seat <= 4; ++seat) {
            EXPECT_EQ(map.position(seat), c.positionOfSeat[static_cast<std::size_t>(seat - 1)])
                << "my seat " << c.mySeat << ", seat " << seat;
        }
    }
}

TEST_F(Seats, ArrivalsAtSeatThreeAndTheTurnOfTheLeftPlayer) {
    // newplayerinfo for my own seat gives the login reply. existingplayers names those already
    // seated.
    host({"CMD_sendlogininfo+3", "CMD_newplayerinfo+3+Me", "CMD_existingplayers+1+Ann",
          "CMD_existingplayers+4+Dan"});
    // The login, then what this copy understands beyond the first protocol.
    EXPECT_EQ(sent, (std::vector<std::string>{"CMD_logininfo+3+1.0.9+Me",
                                              "CMD_features+3+claim,roundseen,deals,turns,link"}));
    EXPECT_TRUE(state.people().connected());
    EXPECT_EQ(state.people().seatMap().position(3), 1);
    EXPECT_EQ(state.people().seatMap().position(4), 2); // Dan at the left
    EXPECT_EQ(state.people().seatName(3), "Me");
    EXPECT_EQ(state.people().seatName(1), "Ann");
    EXPECT_EQ(state.people().seatName(4), "Dan");
    EXPECT_EQ(state.people().seatName(2), "<Waiting>");
    // A finished game counts against the others seated, not an empty seat.
    EXPECT_EQ(state.people().opponentNames(), (std::vector<std::string>{"Ann", "Dan"}));
    EXPECT_EQ(statusLines, (std::vector<std::string>{"0+You are connected.", "0+Ann is connected.",
                                                     "0+Dan is connected."}));
    // Each arrival, mine included, gives its status line and an entered cue.
    EXPECT_EQ(cues, (std::vector<std::string>{"entered", "entered", "entered"}));
    host("CMD_nextplayer+4+0+");
    EXPECT_EQ(state.game().turnMark(), 4);
    EXPECT_EQ(state.game().statusText(), "Dan's turn.");
}

TEST_F(Seats, AWatcherSpiesAndIsListed) {
    host({"CMD_sendlogininfo+6", "CMD_newplayerinfo+6+Me", "CMD_existingplayers+2+Bob"});
    EXPECT_EQ(statusLines, (std::vector<std::string>{"0+You are connected.", "0+You are spying.",
                                                     "0+Bob is connected."}));
    EXPECT_EQ(state.people().watchers(), std::vector<std::string>{"6: Me"});
    EXPECT_EQ(state.people().seatName(2), "Bob");
    EXPECT_EQ(state.people().opponentNames(), std::vector<std::string>{"Bob"});
    EXPECT_EQ(state.people().seatMap().position(2), 2);
    // Seat 8 never arrived, so its departure adds no line: the last line is still Eve's.
    host({"CMD_newplayerinfo+7+Eve", "CMD_playerdisconnected+7+Eve",
          "CMD_playerdisconnected+8+Nobody"});
    EXPECT_EQ(statusLines.back(), "0+Eve has left.");
    EXPECT_EQ(statusLines.size(), 6u);
    EXPECT_EQ(state.people().watchers(), std::vector<std::string>{"6: Me"});
}

TEST_F(Seats, ADepartureFallsBackToTheDefaultNameOnce) {
    arrive(1);
    host({"CMD_newplayerinfo+2+Bob", "CMD_justwatching+2+1"});
    EXPECT_TRUE(state.people().seat(2).watching);
    statusLines.clear();
    // The repeated departure gives no second line. The seat falls back to its computer name and
    // loses its watching mark.
    host({"CMD_playerdisconnected+2+Bob", "CMD_playerdisconnected+2+Bob"});
    EXPECT_EQ(statusLines, std::vector<std::string>{"0+Bob disconnected."});
    EXPECT_EQ(state.people().seatName(2), "Klot");
    EXPECT_FALSE(state.people().seat(2).watching);
}

TEST_F(Seats, JustWatchingMarksTheSeatAndTheMenu) {
    arrive(2);
    host("CMD_justwatching+2+1");
    EXPECT_TRUE(state.people().justWatching());
    EXPECT_TRUE(state.people().seat(2).watching);
    EXPECT_EQ(statusLines.back(), "0+Me is just watching");
    // The menu asks the host; the mark waits for its answer.
    state.people().justWatchClicked();
    EXPECT_EQ(takeSent(), std::vector<std::string>{"CMD_justwatch+2+2"});
    EXPECT_TRUE(state.people().justWatching());
    // The reply for seat 7 does not touch my own just-watching state.
    host({"CMD_justwatching+2+2", "CMD_justwatching+7+1"});
    EXPECT_FALSE(state.people().justWatching());
    EXPECT_FALSE(state.people().seat(2).watching);
    EXPECT_EQ(statusLines.back(), "0+Me is now playing again");
}

TEST_F(Seats, TheHostsRequestsForASeat) {
    // A kick is sent only once connected and flagged as host.
    state.people().kickConnection(2);
    EXPECT_TRUE(sent.empty()) << "not connected";
    arrive(1);
    state.people().kickConnection(2);
    EXPECT_TRUE(sent.empty()) << "not the host";
    state.setHostFlag(true);
    state.people().kickConnection(2);
    state.people().setSeatWatching(2, protocol::WatchMode::Watch);
    state.people().setSeatWatching(2, protocol::WatchMode::Play);
    // Seat 6 is no playing seat, so no justwatch is sent for it. The sent lines carry seat then
    // mode, with 1 for Watch and 2 for Play.
    state.people().setSeatWatching(6, protocol::WatchMode::Watch);
    EXPECT_EQ(takeSent(), (std::vector<std::string>{"CMD_kickhim+1+2+", "CMD_justwatch+2+1",
                                                    "CMD_justwatch+2+2"}));
}

TEST_F(Seats, VersionLinesAndAFullTable) {
    const int& full = events.fullTables;
    // Two forms are given of both the version line and the full line. They yield two status lines
    // and one full table, and the lower-case full is not taken.
    host({"CMD_wrongversion+", "CMD_havewrongversion+Bob", "CMD_wrongversion", "cmd_full+",
          "CMD_full+"});
    EXPECT_EQ(statusLines,
              (std::vector<std::string>{"0+You have a differnt version of the game then the host.",
                                        "0+Bob has a different version of the game then you."}));
    EXPECT_EQ(full, 1);
}
