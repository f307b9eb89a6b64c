// The timer that makes the computer players play at the table.
#include "hostharness.h"
#include "random.h"

#include "cardtext.h"

#include <gtest/gtest.h>

#include <utility>

using protocol::Command;

TEST(ComputerTimer, PlaysOnlyForTheSeatInTurnWhenDue) {
    HostHarness host;
    host.join("Ann");
    host.botSpeed = 500;
    host.request(1, Command::Startgame, "Ann", "100", "0");
    host.request(1, Command::Justwatch, 1, "1");
    // Ann's seat passed by the computer at once, and the round is in play.
    EXPECT_TRUE(host.game.course().round().passed[1]);
    EXPECT_EQ(std::string(host.game.course().phase()), "play");
    EXPECT_TRUE(host.game.computerTimer().enabled);
    EXPECT_EQ(host.game.computerTimer().intervalMs, 500);
    EXPECT_EQ(host.game.computerTimer().tag, ComputerTimerTag::Move);
    host.clearSent();
    host.game.computerTimerExpired();
    EXPECT_EQ(host.to(1, Command::Heplayed).size(), 1u);
}

TEST(ComputerTimer, ARoundAtTheTablePlaysAsTheRulesAlonePlayIt) {
    // Four computer seats and one watching connection: the host's round and
    // the round played through the rules alone end with the same points.
    for (std::uint32_t seed : {1u, 2u, 3u, 17u, 99u}) {
        HostHarness host;
        host.join("Watcher");
        processrandom::setSeed(seed);
        host.request(1, Command::Startgame, "Watcher", "500", "0");
        host.request(1, Command::Justwatch, 1, "1");
        while (host.game.course().roundNumber() < 2 && host.runTimers(1) == 1) {
        }
        hearts::Round round;
        hearts::Random random{seed};
        hearts::playComputerRound(round, 1, false, random);
        for (int seat = 1; seat <= 4; ++seat) {
            EXPECT_EQ(host.game.course().score(seat), round.points[static_cast<std::size_t>(seat)])
                << "seed " << seed << ", seat " << seat;
        }
    }
}

namespace {

// A host that keeps the Strong seats' searches for the test to answer.
class DeferredSearches : public HostHarness {
public:
    bool startSearch(const SearchRequest& request) override {
        (request.pass ? passes : requests).push_back(request);
        return true;
    }
    // The passes asked for, answered as the table's searcher answers them.
    void answerPasses() {
        for (const SearchRequest& pass : std::exchange(passes, {})) {
            game.passSearchDone(pass, ComputerSeats::searchPass(pass));
        }
    }
    std::vector<SearchRequest> requests;
    std::vector<SearchRequest> passes;
};

} // namespace

TEST(ComputerTimer, OnlyTheLatestSearchPlaysAndOnlyAtItsPosition) {
    DeferredSearches host;
    host.join("Watcher");
    ComputerSeats::Levels levels{};
    levels.fill(hearts::Level::Strong);
    host.game.setLevels(levels);
    processrandom::setSeed(21);
    host.request(1, Command::Startgame, "Watcher", "100", "0");
    host.request(1, Command::Justwatch, 1, "1");
    host.runTimers();
    host.answerPasses();
    // The computer timer asks for a search and the table waits for it.
    host.runTimers();
    ASSERT_EQ(host.requests.size(), 1u);
    const HostEvents::SearchRequest first = host.requests.front();
    EXPECT_EQ(first.seat, host.game.course().round().turn);
    EXPECT_FALSE(host.game.computerTimer().enabled);

    // The seat asked again before the first answer came: only the newer
    // answer counts.
    host.game.computers().move(first.seat);
    ASSERT_EQ(host.requests.size(), 2u);
    const HostEvents::SearchRequest second = host.requests.back();
    const int firstSlot = hearts::strongPlay(first.round, first.seat, first.seed);
    host.clearSent();
    host.game.searchDone(first, firstSlot);
    EXPECT_TRUE(host.to(1, Command::Heplayed).empty());
    host.game.searchDone(second, hearts::strongPlay(second.round, second.seat, second.seed));
    EXPECT_EQ(host.to(1, Command::Heplayed).size(), 1u);
    // Once played, the position is gone: the same answer again plays nothing.
    host.clearSent();
    host.game.searchDone(second, firstSlot);
    EXPECT_TRUE(host.to(1, Command::Heplayed).empty());
    EXPECT_TRUE(host.errors.empty());
}

TEST(ComputerTimer, AStrongSeatsPassIsSearchedFromTheGamesSeedAndMadeOnlyForTheHandItSaw) {
    DeferredSearches host;
    host.join("Watcher");
    ComputerSeats::Levels levels{};
    levels.fill(hearts::Level::Strong);
    levels[2] = hearts::Level::Strong1; // the first Strong keeps its rule
    host.game.setLevels(levels);
    processrandom::setSeed(5);
    host.request(1, Command::Startgame, "Watcher", "100", "0");
    host.request(1, Command::Justwatch, 1, "1");
    host.runTimers();
    const hearts::Round& round = host.game.course().round();
    ASSERT_EQ(round.phase, hearts::Phase::Pass);
    EXPECT_TRUE(round.passed[2]);
    ASSERT_EQ(host.passes.size(), 3u);
    for (const HostEvents::SearchRequest& pass : host.passes) {
        const auto at = static_cast<std::size_t>(pass.seat);
        EXPECT_FALSE(round.passed[at]) << pass.seat;
        EXPECT_EQ(pass.seed, hearts::passSeed(host.game.computers().gameSeed(), 1, pass.seat));
        EXPECT_EQ(pass.round.hands[at].held(), round.hands[at].held());
    }
    const HostEvents::SearchRequest seat1 = host.passes.front();
    const std::array<int, 3> slots = ComputerSeats::searchPass(seat1);
    // An answer for another hand, or from before a new game, passes nothing.
    HostEvents::SearchRequest otherHand = seat1;
    otherHand.round.hands[static_cast<std::size_t>(seat1.seat)] = round.hands[2];
    host.game.passSearchDone(otherHand, slots);
    HostEvents::SearchRequest olderGame = seat1;
    ++olderGame.serial;
    host.game.passSearchDone(olderGame, slots);
    EXPECT_FALSE(round.passed[static_cast<std::size_t>(seat1.seat)]);
    // The answers for the hands they saw pass them, and play begins.
    host.answerPasses();
    EXPECT_EQ(round.phase, hearts::Phase::Play);
    EXPECT_EQ(round.passSlots[static_cast<std::size_t>(seat1.seat)], slots);
    EXPECT_TRUE(host.errors.empty());
}
