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

// Everything the table shows, one field a line. A trick already taken (in
// the pause after it or after the round) is not told to a newcomer: the
// table's messages carry only the trick being played. Without it, what it
// showed is left out: the trick and its taker, the round's points taken,
// and the status line that named them.
std::string shown(const TableState& model, bool takenTrickToo = true) {
    std::ostringstream out;
    for (int s = 1; s <= TableState::kSeats; ++s) {
        const TablePeople::Seat& person = model.people().seat(s);
        const GameInPlay::Seat& seat = model.game().seat(s);
        out << "seat " << s << ": " << occupantText(person.occupant) << " '" << person.name
            << "' tricks " << seat.tricks << " score " << seat.score << " held " << seat.cardsHeld
            << (seat.backsShown ? " backs" : "") << (person.watching ? " watching" : "")
            << (seat.winner ? " winner" : "");
        if (takenTrickToo) {
            out << (seat.trickWinner ? " took-trick" : "") << " taken " << seat.taken
                << (seat.takenShown ? " shown" : "") << (seat.moon ? " moon" : "");
        }
        out << "\n";
    }
    if (takenTrickToo) {
        const GameInPlay::Trick& trick = model.game().trick();
        out << "trick:";
        for (int k = 0; k < trick.count; ++k) {
            const int seat = trick.order[static_cast<std::size_t>(k)];
            out << " " << seat << "=" << trick.cards[static_cast<std::size_t>(seat)];
        }
        out << " leader " << trick.leader << " taker " << trick.taker << "\n";
        out << "status '" << model.game().statusText() << "'";
    }
    out << "turn mark " << model.game().turnMark() << ", pass arrow " << model.hand().passArrow()
        << "\n";
    out << " round " << model.game().roundText() << " to " << model.game().playToText()
        << (model.game().safeShown() ? " safe" : "")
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
        const bool takenTrickToo = kind != "after a trick" && kind != "after a round";
        ASSERT_EQ(shown(*come, takenTrickToo), shown(*there, takenTrickToo))
            << kind << ", step " << steps;
        auto sorted = [](std::vector<std::string> list) {
            std::sort(list.begin(), list.end());
            return list;
        };
        EXPECT_EQ(sorted(come->people().watchers()), sorted(there->people().watchers()));
    }
}

TEST(Newcomer, IsToldTheTableInTheMessagesEveryCopyKnowsAndNothingPlayedAgain) {
    // Cy comes back to her seat within a trick, after the queen, after a
    // trick and after a round: her cards, then the table with the trick's
    // cards in their seats' fields, the turn only when someone is to play,
    // and nothing played to her again.
    for (const char* moment :
         {"within a trick", "after the queen", "after a trick", "after a round"}) {
        GameAtMoment table(0);
        while (momentOf(table.game) != moment ||
               (std::string(moment) == "within a trick" &&
                std::count_if(table.game.course().round().trickCards.begin() + 1,
                              table.game.course().round().trickCards.end(),
                              [](int card) { return card != 0; }) < 2)) {
            ASSERT_TRUE(step(table)) << moment;
        }
        table.clearSent();
        ASSERT_EQ(table.join("Cy"), 3);
        const hearts::Round& round = table.game.course().round();
        const bool taken =
            std::string(moment) == "after a trick" || std::string(moment) == "after a round";
        std::string stats = "CMD_gamestats+50+0+" +
                            std::to_string(table.game.course().roundNumber()) + "+" +
                            std::to_string(taken ? 0 : round.turn) + "+play";
        for (int seat = 1; seat <= 4; ++seat) {
            stats += "+" + std::to_string(seat) + "+" +
                     std::to_string(table.game.course().score(seat)) + "+" +
                     std::to_string(round.tricks[static_cast<std::size_t>(seat)]) + "+" +
                     std::to_string(round.trickCards[static_cast<std::size_t>(seat)]);
        }
        EXPECT_EQ(table.to(3, Command::Gamestats), std::vector<std::string>{stats}) << moment;
        EXPECT_EQ(table.to(3, Command::Mycards).size(), round.hands[3].count() > 0 ? 1u : 0u)
            << moment;
        for (const Command replayed :
             {Command::Heplayed, Command::Tooktrick, Command::Endround, Command::Nextplayer}) {
            EXPECT_TRUE(table.to(3, replayed).empty()) << moment;
        }
        const std::unique_ptr<TableState> cy = table.modelOf(3);
        EXPECT_EQ(cy->hand().count(), round.hands[3].count()) << moment;
    }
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
              std::vector<std::string>{"CMD_features+claim,roundseen,deals,turns,link"});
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

namespace {

// A copy of the game at one connection: the host's messages to it go into
// its model, and what the model sends goes back to the host under the
// connection's number, which follows the host when it moves the connection.
struct WiredCopy : TableEvents {
    WiredCopy(HostHarness& table, const std::string& name) : host(table) {
        model.people().setPlayerName(name);
        model.setEvents(this);
        number = host.game.chooseConnectionNumber();
        host.swaps.clear();
        host.game.connectionAccepted(number, std::string());
        pump();
    }
    void send(const std::string& line) override { outbox.push_back(line); }
    void pump() {
        for (int rounds = 0; rounds < 10; ++rounds) {
            for (; delivered < host.sent.size(); ++delivered) {
                if (host.sent[delivered].first == number) {
                    model.apply(host.sent[delivered].second);
                }
            }
            if (outbox.empty()) {
                return;
            }
            std::vector<std::string> lines;
            lines.swap(outbox);
            for (const std::string& line : lines) {
                host.swaps.clear();
                host.game.receive(number, line);
                for (const auto& [a, b] : host.swaps) {
                    number = a == number ? b : b == number ? a : number;
                }
            }
        }
    }
    HostHarness& host;
    TableState model;
    int number = 0;
    std::size_t delivered = 0;
    std::vector<std::string> outbox;
};

} // namespace

TEST(Newcomer, AReturnerAfterHeartsWereBrokenMayLeadAHeart) {
    // Cy's seat, played by the computer since she left, is hers to lead
    // after hearts were broken in an earlier trick; she holds hearts and
    // other suits. Back at the table, her copy knows hearts are broken.
    GameAtMoment table(0);
    auto cyToLead = [&] {
        const hearts::Round& round = table.game.course().round();
        const hearts::Hand& hand = round.hands[3];
        bool heart = false;
        bool other = false;
        for (int slot = 1; slot <= 13; ++slot) {
            const int card = hand.at(slot);
            heart = heart || (card != 0 && hearts::isHeart(card));
            other = other || (card != 0 && !hearts::isHeart(card));
        }
        return round.phase == hearts::Phase::Play && round.turn == 3 && round.trick.ledCard == 0 &&
               round.trick.heartsBroken && heart && other &&
               std::none_of(round.trickCards.begin(), round.trickCards.end(),
                            [](int card) { return card != 0 && hearts::isHeart(card); });
    };
    for (int games = 0; !cyToLead(); ++games) {
        ASSERT_TRUE(step(table)) << "no such lead in this game";
    }
    WiredCopy cy(table, "Cy");
    ASSERT_EQ(cy.number, 3);
    ASSERT_TRUE(cy.model.game().heartsBroken());
    const hearts::Hand& hand = cy.model.hand().cards();
    for (int slot = 1; slot <= 13; ++slot) {
        if (hand.at(slot) != 0 && hearts::isHeart(hand.at(slot))) {
            EXPECT_TRUE(cy.model.hand().mayPlay(slot)) << "slot " << slot;
        }
    }
}
