// Someone who comes to a table during a game sees it as everybody already
// there sees it, at any moment: in passing, within a trick, after the
// queen, in the pause after a trick and after a round, beside seats that
// just watch. Each moment is played up to anew from one seed, a watcher
// there from the start and a newcomer both keep their client's model, and
// the two models are compared field by field.
#include "hostharness.h"
#include "random.h"
#include "tablestate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <memory>
#include <sstream>

using protocol::Command;

namespace {

constexpr int kWatcher = 5;

constexpr int kAnn = 2;

// One step of the game: Ann's move when it is hers to make, else one expiry
// of whichever host timer is due, as the host's clock would bring them.
bool step(HostHarness& host) {
    const HostGame& game = host.game;
    const bool annToPass =
        game.course().round().phase == hearts::Phase::Pass && !game.course().round().passed[kAnn];
    const bool annToPlay = game.course().round().phase == hearts::Phase::Play &&
                           game.course().round().turn == kAnn && !game.pauseTimer().enabled;
    if (annToPass || annToPlay) {
        host.game.computers().move(kAnn);
    } else if (game.computerTimer().enabled) {
        host.game.computerTimerExpired();
    } else if (game.pauseTimer().enabled) {
        host.game.pauseTimerExpired();
    } else {
        return false;
    }
    return true;
}

// The host seen by a fresh game up to a moment: the host's player just
// watches, Ann plays, Cy and Dee have left (the computer plays their
// seats), a watcher is there from the start.
struct GameAtMoment : HostHarness {
    explicit GameAtMoment(int steps) {
        joinAll({"Host", "Ann", "Cy", "Dee", "Wat"});
        processrandom::setSeed(21);
        game.receive(1, protocol::build(Command::Startgame, "Host", "50", "0"));
        request(1, Command::Justwatch, 1, protocol::modeText(protocol::WatchMode::Watch));
        game.departure(3);
        game.departure(4);
        for (int i = 0; i < steps && step(*this); ++i) {
        }
    }
    // What a client's model makes of the messages sent to one connection.
    std::unique_ptr<TableState> modelOf(int number) const {
        auto model = std::make_unique<TableState>();
        for (const auto& [connection, text] : sent) {
            if (connection == number) {
                model->apply(text);
            }
        }
        return model;
    }
};

const char* occupantText(TablePeople::Occupant occupant) {
    switch (occupant) {
    case TablePeople::Occupant::Waiting:
        return "waiting";
    case TablePeople::Occupant::Computer:
        return "computer";
    case TablePeople::Occupant::Person:
        return "person";
    }
    return "?";
}

// Everything the table shows, one field a line.
std::string shown(const TableState& model) {
    std::ostringstream out;
    for (int s = 1; s <= TableState::kSeats; ++s) {
        const TablePeople::Seat& person = model.people().seat(s);
        const GameInPlay::Seat& seat = model.game().seat(s);
        out << "seat " << s << ": " << occupantText(person.occupant) << " '" << person.name
            << "' tricks " << seat.tricks << " score " << seat.score << " held " << seat.cardsHeld
            << (seat.backsShown ? " backs" : "") << (person.watching ? " watching" : "")
            << (seat.trickWinner ? " took-trick" : "") << " taken " << seat.taken
            << (seat.takenShown ? " shown" : "") << (seat.moon ? " moon" : "")
            << (seat.winner ? " winner" : "") << "\n";
    }
    const GameInPlay::Trick& trick = model.game().trick();
    out << "trick:";
    for (int k = 0; k < trick.count; ++k) {
        const int seat = trick.order[static_cast<std::size_t>(k)];
        out << " " << seat << "=" << trick.cards[static_cast<std::size_t>(seat)];
    }
    out << " leader " << trick.leader << " taker " << trick.taker << "\n";
    out << "turn mark " << model.game().turnMark() << ", pass arrow " << model.hand().passArrow()
        << "\n";
    out << "status '" << model.game().statusText() << "' round " << model.game().roundText()
        << " to " << model.game().playToText() << (model.game().safeShown() ? " safe" : "")
        << (model.game().gameRunning() ? " running" : "") << "\n";
    return out.str();
}

// What the host is doing at a moment, for the table of moments.
std::string momentOf(const HostGame& game) {
    if (game.course().round().phase == hearts::Phase::Pass) {
        return "passing";
    }
    if (game.pauseTimer().enabled) {
        switch (game.pauseTimer().tag) {
        case Pause::NextTrick:
            return "after a trick";
        case Pause::NextRound:
            return "after a round";
        case Pause::AfterQueen:
            return "after the queen";
        case Pause::Held:
            return "held";
        case Pause::None:
            break;
        }
    }
    return game.course().round().trickCards == std::array<int, 5>{} ? "before a lead"
                                                                    : "within a trick";
}

} // namespace

TEST(Newcomer, SeesTheTableAsAWatcherThereFromTheStartAtEveryKindOfMoment) {
    // The moments of one whole game: each kind's first few, and every
    // seventh step besides.
    std::map<std::string, int> kinds;
    std::vector<int> moments;
    {
        GameAtMoment whole(0);
        for (int steps = 0; whole.game.course().gameStarted(); ++steps) {
            const std::string kind = momentOf(whole.game);
            if (kinds[kind]++ < 3 || steps % 7 == 0) {
                moments.push_back(steps);
            }
            ASSERT_TRUE(step(whole)) << "the game stopped at step " << steps;
        }
    }
    for (const char* kind :
         {"passing", "within a trick", "after the queen", "after a trick", "after a round"}) {
        EXPECT_GT(kinds[kind], 0) << kind;
    }
    for (int steps : moments) {
        GameAtMoment table(steps);
        const std::string kind = momentOf(table.game);
        const int newcomer = table.join("New");
        ASSERT_EQ(newcomer, 6);
        const std::unique_ptr<TableState> there = table.modelOf(kWatcher);
        const std::unique_ptr<TableState> come = table.modelOf(newcomer);
        ASSERT_EQ(shown(*come), shown(*there)) << kind << ", step " << steps;
        auto sorted = [](std::vector<std::string> list) {
            std::sort(list.begin(), list.end());
            return list;
        };
        EXPECT_EQ(sorted(come->people().watchers()), sorted(there->people().watchers()));
    }
}

TEST(Newcomer, APlayerBackInASeatAfterTheRoundHoldsNoCards) {
    // The round's last trick is taken and scored: Cy, back in her seat,
    // sees it and holds nothing, as everyone else sees her.
    GameAtMoment table(0);
    while (momentOf(table.game) != "after a round") {
        ASSERT_TRUE(step(table));
    }
    table.clearSent();
    ASSERT_EQ(table.join("Cy"), 3);
    EXPECT_TRUE(table.to(3, Command::Mycards).empty());
    EXPECT_EQ(table.to(3, Command::Heplayed).size(), 4u);
    EXPECT_EQ(table.to(3, Command::Tooktrick).size(), 1u);
    EXPECT_EQ(table.to(3, Command::Endround).size(), 1u);
    const std::unique_ptr<TableState> cy = table.modelOf(3);
    EXPECT_EQ(cy->hand().count(), 0);
    EXPECT_EQ(cy->game().statusText(), "Posting scores\u2026");
}

TEST(Newcomer, ACopyThatAsksHearsWhatTheRoundHasShownSoFar) {
    // Late in a round, with points taken: the newcomer's copy asks at its
    // login, as this program does; one that does not ask hears nothing new.
    GameAtMoment table(0);
    while (!(momentOf(table.game) == "within a trick" &&
             std::popcount(table.game.course().round().playedCards) >= 30 &&
             table.game.course().round().trick.heartsBroken)) {
        ASSERT_TRUE(step(table));
    }
    const int asks = table.join("New");
    table.request(asks, Command::Features, asks, TablePeople::featuresAsked());
    const int older = table.join("Old");
    EXPECT_EQ(table.to(asks, Command::Features),
              std::vector<std::string>{"CMD_features+claim,roundseen,deals"});
    EXPECT_EQ(table.to(asks, Command::Roundseen).size(), 1u);
    EXPECT_TRUE(table.to(older, Command::Roundseen).empty());
    EXPECT_TRUE(table.to(older, Command::Features).empty());

    const std::unique_ptr<TableState> there = table.modelOf(kWatcher);
    const std::unique_ptr<TableState> come = table.modelOf(asks);
    const GameInPlay::Seen& a = come->game().seen();
    const GameInPlay::Seen& b = there->game().seen();
    EXPECT_EQ(a.played, b.played);
    EXPECT_EQ(a.voids, b.voids);
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.pointsTaker, b.pointsTaker);
    EXPECT_EQ(a.jackTaker, b.jackTaker);
    EXPECT_EQ(come->game().heartsBroken(), there->game().heartsBroken());
    EXPECT_EQ(come->game().queenTaker(), there->game().queenTaker());
    EXPECT_EQ(shown(*come), shown(*there));
}
