// A game kept on disk and taken up again: at every kind of moment a solo
// game interrupted, written out, read back into a fresh host and played on
// ends as the uninterrupted game did, its player told the same things; a
// kept text that is damaged, foreign or inconsistent is never taken up.
#include "hostharness.h"
#include "keptgame.h"
#include "random.h"

#include <gtest/gtest.h>

#include <functional>

using protocol::Command;

namespace {

// The player at seat 1 moves without drawing from the generator (a person
// does not): the first three slots to pass, the lowest slot they may play.
bool playerStep(HostHarness& host) {
    const hearts::Round& round = host.game.course().round();
    if (round.phase == hearts::Phase::Pass && !round.passed[1] && !host.game.course().held()) {
        std::array<int, 3> slots{};
        int found = 0;
        for (int slot = 1; slot <= kHandSlots && found < 3; ++slot) {
            if (round.hands[1].at(slot) != 0) {
                slots[static_cast<std::size_t>(found++)] = slot;
            }
        }
        host.request(1, Command::Passcards, 1, slots[0], slots[1], slots[2]);
        return true;
    }
    if (round.phase == hearts::Phase::Play && round.turn == 1 && !host.game.pauseTimer().enabled) {
        const hearts::SlotMask legal = hearts::legalSlots(round, 1);
        host.request(1, Command::Playcard, 1, std::countr_zero(legal));
        return true;
    }
    return false;
}

// One step of a solo game: the player's move when it is theirs, else the
// timer that is due.
bool soloStep(HostHarness& host) {
    if (playerStep(host)) {
        return true;
    }
    if (host.game.computerTimer().enabled) {
        host.game.computerTimerExpired();
    } else if (host.game.pauseTimer().enabled) {
        host.game.pauseTimerExpired();
    } else {
        return false;
    }
    return true;
}

constexpr std::uint32_t kSeed = 4242;

void startSolo(HostHarness& host) {
    host.join("You", HostGame::kVersion, "127.0.0.1");
    processrandom::setSeed(kSeed);
    hearts::Level strong = hearts::Level::Strong;
    host.game.setLevels(
        {hearts::Level::Classic, hearts::Level::Classic, strong, hearts::Level::Classic, strong});
    host.request(1, Command::Startgame, "You", "50", "0", "J");
}

void playOut(HostHarness& host) {
    for (int steps = 0; steps < 100000 && host.game.course().gameStarted() && soloStep(host);
         ++steps) {
    }
}

std::vector<std::string> messagesTo(const HostHarness& host, int connection, std::size_t from) {
    std::vector<std::string> result;
    for (std::size_t i = from; i < host.sent.size(); ++i) {
        if (host.sent[i].first == connection) {
            result.push_back(host.sent[i].second);
        }
    }
    return result;
}

struct Moment {
    const char* name;
    std::function<bool(const HostGame&)> reached;
};

bool inRoundTwoOrLater(const HostGame& game) {
    return game.course().roundNumber() >= 2;
}

const Moment kMoments[] = {
    {"during the pass",
     [](const HostGame& g) {
         return inRoundTwoOrLater(g) && g.course().round().phase == hearts::Phase::Pass;
     }},
    {"mid-trick, the player to play",
     [](const HostGame& g) {
         const hearts::Round& r = g.course().round();
         return inRoundTwoOrLater(g) && r.phase == hearts::Phase::Play && r.turn == 1 &&
                r.trick.ledCard != 0 && !g.pauseTimer().enabled;
     }},
    {"mid-trick, a computer to play",
     [](const HostGame& g) {
         const hearts::Round& r = g.course().round();
         return inRoundTwoOrLater(g) && r.phase == hearts::Phase::Play && r.turn == 3 &&
                r.trick.ledCard != 0 && !g.pauseTimer().enabled && g.computerTimer().enabled;
     }},
    {"in the pause after a trick",
     [](const HostGame& g) {
         return inRoundTwoOrLater(g) && g.pauseTimer().enabled &&
                g.pauseTimer().tag == Pause::NextTrick;
     }},
    {"after the queen",
     [](const HostGame& g) {
         return g.pauseTimer().enabled && g.pauseTimer().tag == Pause::AfterQueen;
     }},
    {"after a round",
     [](const HostGame& g) {
         return g.pauseTimer().enabled && g.pauseTimer().tag == Pause::NextRound;
     }},
    {"at the game's end",
     [](const HostGame& g) {
         bool over = false;
         for (int seat = 1; seat <= kSeats; ++seat) {
             over = over || g.course().score(seat) >= g.course().playTo();
         }
         return over && g.pauseTimer().enabled && g.pauseTimer().tag == Pause::NextRound;
     }},
};

} // namespace

TEST(KeptGame, AGameResumedAtEveryKindOfMomentEndsAsTheUninterruptedOne) {
    for (const Moment& moment : kMoments) {
        SCOPED_TRACE(moment.name);
        // The uninterrupted game, and what its player was told after the
        // moment.
        HostHarness straight;
        startSolo(straight);
        std::size_t at = 0;
        for (int steps = 0; steps < 100000 && straight.game.course().gameStarted(); ++steps) {
            if (at == 0 && moment.reached(straight.game)) {
                at = straight.sent.size();
            }
            if (!soloStep(straight)) {
                break;
            }
        }
        ASSERT_NE(at, 0u) << "the moment never came";
        const std::vector<std::string> told = messagesTo(straight, 1, at);
        ASSERT_FALSE(straight.to(1, Command::Winner).empty());

        // The same game to the moment, kept, and taken up by a new host.
        std::string text;
        {
            HostHarness first;
            startSolo(first);
            for (int steps = 0; steps < 100000 && !moment.reached(first.game); ++steps) {
                ASSERT_TRUE(soloStep(first));
            }
            text = keptgame::encode(first.game.keptGame());
        }
        processrandom::setSeed(1); // whatever the generator did meanwhile
        const keptgame::Reading reading = keptgame::decode(text);
        ASSERT_TRUE(reading.game) << keptgame::faultText(reading.fault);
        EXPECT_EQ(keptgame::encode(*reading.game), text);

        HostHarness resumed;
        resumed.game.resumeGame(*reading.game, 60);
        EXPECT_TRUE(resumed.game.course().held());
        // Nothing moves before the player is back.
        resumed.runTimers(5);
        EXPECT_TRUE(resumed.sent.empty());
        EXPECT_EQ(resumed.join("You", HostGame::kVersion, "127.0.0.1"), 1);
        EXPECT_FALSE(resumed.game.course().held());
        const std::vector<std::string> login = messagesTo(resumed, 1, 0);
        ASSERT_FALSE(login.empty());
        const std::size_t afterLogin = resumed.sent.size();
        playOut(resumed);
        // The turn is told again on the way back; everything after it is
        // what the uninterrupted game told.
        std::vector<std::string> after = messagesTo(resumed, 1, afterLogin);
        EXPECT_EQ(after, told);
        EXPECT_EQ(resumed.to(1, Command::Winner), straight.to(1, Command::Winner));
        for (int seat = 1; seat <= kSeats; ++seat) {
            EXPECT_EQ(resumed.game.course().score(seat), straight.game.course().score(seat));
        }
    }
}

namespace {

// A kept text of a game in its second round, mid-trick.
std::string keptMidTrick() {
    HostHarness host;
    startSolo(host);
    for (int steps = 0; steps < 100000 && !kMoments[1].reached(host.game); ++steps) {
        soloStep(host);
    }
    return keptgame::encode(host.game.keptGame());
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST(KeptGame, ATextThatIsNotAWholeGameOfThisVersionIsNeverTakenUp) {
    const std::string good = keptMidTrick();
    ASSERT_TRUE(keptgame::decode(good).game);
    // The same game with its own checksum, but a card in two hands.
    KeptGame twice = *keptgame::decode(good).game;
    const int stolen = twice.round.hands[2].at(std::countr_zero(twice.round.hands[2].slotMask()));
    twice.round.hands[1].put(std::countr_zero(twice.round.hands[1].slotMask()), stolen);
    KeptGame noTurn = *keptgame::decode(good).game;
    noTurn.round.turn = 0;

    const struct {
        const char* what;
        std::string text;
        keptgame::Fault fault;
    } cases[] = {
        {"empty", "", keptgame::Fault::Damaged},
        {"cut short", good.substr(0, good.size() / 2), keptgame::Fault::Damaged},
        {"one digit changed", replaced(good, "scores ", "scores 1"), keptgame::Fault::Damaged},
        {"no checksum", good.substr(0, good.rfind("check")), keptgame::Fault::Damaged},
        {"a later version",
         replaced(good, "hearts-kept-game " + std::to_string(KeptGame::kVersion),
                  "hearts-kept-game " + std::to_string(KeptGame::kVersion + 1)),
         keptgame::Fault::NewerVersion},
        {"another file", "[Options]\nPlayerName=Ann\n", keptgame::Fault::NotAGame},
        {"far too large", std::string(KeptGame::kMaxBytes + 1, 'x'), keptgame::Fault::TooLarge},
        {"a card twice", keptgame::encode(twice), keptgame::Fault::Damaged},
        {"nobody's turn mid-trick", keptgame::encode(noTurn), keptgame::Fault::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const keptgame::Reading reading = keptgame::decode(c.text);
        EXPECT_FALSE(reading.game);
        EXPECT_EQ(reading.fault, c.fault);
        EXPECT_NE(std::string(keptgame::faultText(reading.fault)), "");
    }
}

// A game kept by the version before deals were committed is still taken
// up; the secret of a committed game is kept with it.
TEST(KeptGame, AFirstVersionTextIsReadAndTheDealsSecretIsKept) {
    const std::string good = keptMidTrick();
    KeptGame game = *keptgame::decode(good).game;
    EXPECT_FALSE(game.dealSecret);

    std::string lines = good.substr(0, good.rfind("check "));
    lines = replaced(lines, "hearts-kept-game " + std::to_string(KeptGame::kVersion),
                     "hearts-kept-game 1");
    lines = replaced(lines, "deals - 0\n", "");
    // The first version kept nothing of what the play said of the hands.
    const std::size_t doubtedAt = lines.find("\ndoubted ") + 1;
    ASSERT_NE(doubtedAt, 0u);
    const std::string doubted =
        lines.substr(doubtedAt, lines.find('\n', doubtedAt) + 1 - doubtedAt);
    lines = replaced(lines, doubted, "");
    const keptgame::Reading first = keptgame::decode(keptgame::sealed(lines));
    ASSERT_TRUE(first.game) << keptgame::faultText(first.fault);
    EXPECT_EQ(keptgame::encode(*first.game),
              keptgame::sealed(
                  replaced(good.substr(0, good.rfind("check ")), doubted, "doubted 0 0 0 0\n")));

    game.dealSecret = hearts::dealSecretFromSeed(7);
    game.practice = true;
    game.levels[3] = hearts::Level::Expert;
    const keptgame::Reading again = keptgame::decode(keptgame::encode(game));
    ASSERT_TRUE(again.game);
    EXPECT_EQ(again.game->dealSecret, game.dealSecret);
    EXPECT_TRUE(again.game->practice);
    EXPECT_EQ(again.game->levels, game.levels);
    // A secret that is not 64 hexadecimal digits is damage.
    std::string text = keptgame::encode(game);
    text = replaced(text.substr(0, text.rfind("check ")), hearts::hexOf(*game.dealSecret), "abc");
    EXPECT_FALSE(keptgame::decode(keptgame::sealed(text)).game);
}

TEST(KeptGame, ASeatKeptOnAHeadlessHostWaitsForItsPlayerAndAStrangerIsNotSeatedThere) {
    HostHarness first;
    first.game.setHeadless(true);
    first.joinFrom("10.0.0.2", "Ann");
    first.joinFrom("10.0.0.3", "Bob");
    processrandom::setSeed(77);
    first.request(1, Command::Startgame, "Ann", "100", "0");
    const KeptGame kept = first.game.keptGame();
    EXPECT_EQ(kept.names[1], "Ann");
    EXPECT_EQ(kept.addresses[2], "10.0.0.3");

    HostHarness second;
    second.game.setHeadless(true);
    second.game.resumeGame(*keptgame::decode(keptgame::encode(kept)).game, 60);
    // A stranger comes first: a free seat, never Ann's or Bob's.
    EXPECT_EQ(second.joinFrom("10.0.0.9", "Cy"), 3);
    EXPECT_EQ(second.joinFrom("10.0.0.3", "Bob"), 2);
    EXPECT_TRUE(second.game.course().held());
    EXPECT_EQ(second.joinFrom("10.0.0.2", "Ann"), 1);
    EXPECT_FALSE(second.game.course().held());
    EXPECT_EQ(second.game.course().round().hands[1].held(), kept.round.hands[1].held());
    ASSERT_FALSE(second.to(2, Command::Mycards).empty());

    // Nobody back: the hold runs out and the computer plays for them.
    HostHarness third;
    third.game.setHeadless(true);
    third.game.resumeGame(kept, 3);
    third.runTimers(3);
    EXPECT_FALSE(third.game.course().held());
    third.runTimers();
    EXPECT_EQ(third.game.course().roundNumber() > kept.roundNumber ||
                  !third.game.course().gameStarted(),
              true);
}

namespace {

// The solo player's turn to play, in round `round` with `cards` left.
bool playerToPlay(const HostGame& game, int round, int cards) {
    const hearts::Round& r = game.course().round();
    return game.course().roundNumber() == round && r.phase == hearts::Phase::Play && r.turn == 1 &&
           !game.pauseTimer().enabled && r.hands[1].count() == cards;
}

void runUntil(HostHarness& host, const std::function<bool(const HostGame&)>& reached) {
    for (int steps = 0; steps < 100000 && !reached(host.game); ++steps) {
        ASSERT_TRUE(soloStep(host));
    }
}

// The kept text with its undo count set aside.
std::string withoutUndos(KeptGame game) {
    game.undos = 0;
    return keptgame::encode(game);
}

} // namespace

TEST(TakeBack, CardsComeBackOneOrSeveralAndTheComputersAnswerTheSameCardAlike) {
    HostHarness host;
    startSolo(host);
    runUntil(host, [](const HostGame& g) { return playerToPlay(g, 2, 13); });
    const std::string before = withoutUndos(host.game.keptGame());
    // Nothing of this round to take back yet.
    EXPECT_FALSE(host.game.takeBackCard(1));

    // One card: played, answered, taken back.
    const std::size_t first = host.sent.size();
    playerStep(host);
    runUntil(host, [](const HostGame& g) { return playerToPlay(g, 2, 12); });
    const std::vector<std::string> answered = messagesTo(host, 1, first);
    ASSERT_TRUE(host.game.takeBackCard(1));
    EXPECT_EQ(withoutUndos(host.game.keptGame()), before);
    EXPECT_EQ(host.game.course().undos(), 1);

    // The same card again: the computers answer as they did.
    const std::size_t again = host.sent.size();
    playerStep(host);
    runUntil(host, [](const HostGame& g) { return playerToPlay(g, 2, 12); });
    EXPECT_EQ(messagesTo(host, 1, again), answered);

    // Three cards, taken back in three steps to the same moment.
    runUntil(host, [](const HostGame& g) { return playerToPlay(g, 2, 10); });
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(host.game.takeBackCard(1)) << "step " << step;
    }
    EXPECT_EQ(withoutUndos(host.game.keptGame()), before);
    EXPECT_FALSE(host.game.takeBackCard(1));
    EXPECT_EQ(host.game.course().undos(), 4);

    // A different card: the highest the player may play; the game goes on.
    const hearts::SlotMask legal = hearts::legalSlots(host.game.course().round(), 1);
    const int highest = 15 - std::countl_zero(static_cast<std::uint16_t>(legal));
    host.request(1, Command::Playcard, 1, highest);
    playOut(host);
    EXPECT_FALSE(host.to(1, Command::Winner).empty());
    EXPECT_TRUE(host.errors.empty());
}

TEST(TakeBack, IsNotOfferedWithSomeoneElseAtTheTable) {
    HostHarness host;
    startSolo(host);
    // A guest at seat 2 who lets the computer play for them.
    ASSERT_EQ(host.join("Ann"), 2);
    host.request(2, Command::Justwatch, 2, protocol::modeText(protocol::WatchMode::Watch));
    runUntil(host, [](const HostGame& g) { return playerToPlay(g, 1, 13); });
    playerStep(host);
    runUntil(host, [](const HostGame& g) { return playerToPlay(g, 1, 12); });
    EXPECT_FALSE(host.game.takeBackOffered());
    EXPECT_FALSE(host.game.takeBackCard(1));
}

TEST(KeptGame, AResumedGamePlaysItsOwnLevelsAndTheNextGameTheTables) {
    HostHarness first;
    startSolo(first); // Classic, Strong, Classic, Strong
    const KeptGame kept = first.game.keptGame();

    HostHarness host;
    ComputerSeats::Levels strong{};
    strong.fill(hearts::Level::Strong);
    host.game.setLevels(strong);
    host.game.resumeGame(kept, 60);
    EXPECT_EQ(host.game.computers().levels(), kept.levels);
    ASSERT_EQ(host.join("You", HostGame::kVersion, "127.0.0.1"), 1);
    host.request(1, Command::Startgame, "You", "50", "0");
    EXPECT_EQ(host.game.computers().levels(), strong);
}
