// The real hearts-server: a whole game for one watching connection, the
// same messages for the same seed, and a clean end on SIGTERM.
#include "cardname.h"
#include "houserules.h"
#include "serverprocess.h"

#include <algorithm>
#include <map>

#include <csignal>

namespace {

// A round's end as the table hears it: CMD_endround+moon, then seat,
// points, total for seats 1..4.
struct RoundEnd {
    // Field 1 of the line, true when nonzero; roundTotal takes it to choose the expected total.
    bool moon = false;
    // The sum of fields 3, 6, 9 and 12, the points each seat took this round; the running totals
    // are left out.
    int points = 0; // all seats together
};
// Picks the endround lines out of a whole game's messages, in order, and turns each into a
// RoundEnd. A line without exactly 14 fields fails the test but is skipped, so the rest still
// count. Example: CMD_endround+0+1+5+5+2+13+13+3+8+8+4+0+0 gives moon false and points 5+13+8+0 =
// 26.
std::vector<RoundEnd> roundEnds(const std::vector<std::string>& lines) {
    std::vector<RoundEnd> ends;
    for (const std::string& line : lines) {
        if (line.rfind("CMD_endround+", 0) != 0) {
            continue;
        }
        const QStringList fields = QString::fromStdString(line).split(QLatin1Char('+'));
        // 14 is the command, the moon flag, and three fields (seat, points, total) for each of
        // four seats.
        EXPECT_EQ(fields.size(), 14) << line;
        if (fields.size() != 14) {
            continue;
        }
        RoundEnd end;
        end.moon = fields[1].toInt() != 0;
        for (int seat = 1; seat <= 4; ++seat) {
            // Seat s has its number at field 3s-1, its points at 3s and its total at 3s+1.
            end.points += fields[3 * seat].toInt();
        }
        ends.push_back(end);
    }
    return ends;
}

} // namespace

// Two separate server processes get identical arguments; with bot speed and pause at 0 a whole
// game runs fast. The first server's object goes out of scope before the second is made.
TEST(HeartsServer, TheSameSeedPlaysTheSameGame) {
    const QStringList args = {"--seed", "7", "--bot-speed", "0", "--pause-ms", "0"};
    std::vector<std::string> first;
    {
        ServerProcess server(args);
        first = playWholeGame(server.port);
    }
    ServerProcess again(args);
    const std::vector<std::string> second = playWholeGame(again.port);
    // More than 500 lines shows a whole game was played, not an empty exchange that would also
    // compare equal.
    EXPECT_GT(first.size(), 500u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.back().rfind("CMD_winner+", 0), 0u);

    ::kill(static_cast<pid_t>(again.process.processId()), SIGTERM);
    // Exit status NormalExit and code 0 after SIGTERM show the signal leads to an orderly stop,
    // not a crash.
    ASSERT_TRUE(again.process.waitForFinished(5000));
    EXPECT_EQ(again.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(again.process.exitCode(), 0);
    const QString log = again.log();
    for (const char* line :
         {"connection 1 accepted", "game started by Watcher", "round 1 ended", "won", "stopping"}) {
        EXPECT_TRUE(log.contains(QLatin1String(line))) << line;
    }
}

TEST(HeartsServer, PlaysAWholeGameWithAStrongSeat) {
    ServerProcess server({"--seed", "11", "--bot-speed", "0", "--pause-ms", "0", "--levels",
                          "Strong,classic,classic,classic"});
    const std::vector<std::string> lines = playWholeGame(server.port, 50);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("CMD_winner+", 0), 0u);
    const std::vector<RoundEnd> rounds = roundEnds(lines);
    for (const RoundEnd& round : rounds) {
        // A round gives out 26 points, or 78 when a seat shoots the moon.
        EXPECT_TRUE(round.points == 26 || round.points == 78) << round.points;
    }
    EXPECT_FALSE(rounds.empty());
    // Killed here rather than sent SIGTERM; the log is read only after the process has finished.
    server.process.kill();
    server.process.waitForFinished(5000);
    // The level given as "Strong" is logged in lower case.
    EXPECT_TRUE(server.log().contains(
        QLatin1String("computer players: strong, classic, classic, classic")));
}

TEST(HeartsServer, EveryHouseRulePlaysWholeGamesThatAddUp) {
    // Each variant alone and all together, Strong, Strong1 and Classic seats:
    // every round gives out the variant's points, and the game ends.
    for (const char* rules :
         {"jack", "queen", "subtract", "nohold", "jack,queen,subtract,nohold"}) {
        // A fixed seed and a mix of levels, so every variant is played by more than one kind of
        // computer seat.
        ServerProcess server({"--seed", "5", "--bot-speed", "0", "--pause-ms", "0", "--levels",
                              "strong,classic,strong1,classic", "--house-rules", rules});
        const std::vector<std::string> lines = playWholeGame(server.port, 50);
        ASSERT_FALSE(lines.empty()) << rules;
        EXPECT_EQ(lines.back().rfind("CMD_winner+", 0), 0u) << rules;
        // value() throws if the name is not known; each name in the list is one the server also
        // accepts.
        const hearts::HouseRules played = hearts::houseRulesNamed(rules).value();
        // The rules must reach the client once as CMD_houserules+code+, with a trailing plus.
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "CMD_houserules+" + hearts::houseRulesCode(played) + "+"),
                  lines.end())
            << rules;
        const std::vector<RoundEnd> rounds = roundEnds(lines);
        for (const RoundEnd& round : rounds) {
            EXPECT_EQ(round.points, hearts::roundTotal(played, round.moon)) << rules;
        }
        EXPECT_FALSE(rounds.empty()) << rules;
        // Without the held hand every round passes.
        const auto passes = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("CMD_passcards+", 0) == 0;
        });
        if (!played.noPassHand) {
            // One passcards line per endround line means one pass request reached this connection
            // in each round.
            EXPECT_EQ(static_cast<std::size_t>(passes), rounds.size()) << rules;
        }
        EXPECT_TRUE(server.log().contains(QLatin1String("House rules:"))) << rules;
    }
}

// A game whose deals were fixed before it began: a copy that asks is told
// the commitment and, at the end, the secret; hearts-server --deals then
// prints every hand that copy was dealt, and the commitment.
TEST(HeartsServer, TheDealsOfAGamePrintAgainFromItsSecret) {
    ServerProcess server({"--bot-speed", "0", "--pause-ms", "0"});
    RawClient client;
    ASSERT_TRUE(waitUntil([&] { return client.connectTo(server.port, 200); }, 5000));
    EXPECT_EQ(client.waitFor("CMD_sendlogininfo+"), "CMD_sendlogininfo+1");
    client.send("CMD_logininfo+1+1.0.9+Watcher");
    client.send("CMD_features+1+deals");
    EXPECT_EQ(client.waitFor("CMD_features+"), "CMD_features+deals");
    client.send("CMD_startgame+Watcher+100+0+");
    client.send("CMD_justwatch+1+1");
    const std::string secretLine = client.waitFor("CMD_dealsecret+", 60000);
    ASSERT_FALSE(secretLine.empty());
    // CMD_dealsecret+ is 15 characters; the 64 characters after it are taken as the secret.
    // CMD_dealcommit+ and CMD_startround+ below have the same length.
    const std::string secret = secretLine.substr(15, 64);
    std::string commitment;
    std::map<int, std::string> dealt; // round: the hand, as --deals writes it
    // Set by a startround line and cleared after that round's first mycards line, so only the
    // dealt hand is kept and the cards received in the passing are not.
    int round = 0;
    for (const std::string& line : client.messages()) {
        if (line.rfind("CMD_dealcommit+", 0) == 0) {
            commitment = line.substr(15, 64);
        } else if (line.rfind("CMD_startround+", 0) == 0) {
            round = std::stoi(line.substr(15));
        } else if (line.rfind("CMD_mycards+", 0) == 0 && round != 0) {
            std::vector<int> cards;
            const QStringList fields = QString::fromStdString(line).split('+');
            // mycards fields are the seat at 1, then slot and card pairs from 2; only the card of
            // each pair is taken.
            for (int i = 2; i + 1 < fields.size(); i += 2) {
                cards.push_back(fields[i + 1].toInt());
            }
            // Sorted by card number and written with cardCode, so the text can be matched against
            // a line printed by --deals.
            std::sort(cards.begin(), cards.end());
            std::string text;
            for (int card : cards) {
                text += ' ' + hearts::cardCode(card);
            }
            dealt[round] = text;
            round = 0;
        }
    }
    ASSERT_GE(dealt.size(), 3u);
    EXPECT_TRUE(
        server.log().contains(QString::fromStdString("deals committed: SHA-256 " + commitment)));
    EXPECT_TRUE(server.log().contains(QString::fromStdString("deals secret: " + secret)));

    QProcess deals;
    deals.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../src/host/hearts-server"),
        {"--deals", QString::fromStdString(secret), "--rounds", QString::number(dealt.size())});
    ASSERT_TRUE(deals.waitForFinished(5000));
    EXPECT_EQ(deals.exitCode(), 0);
    const std::string printed = deals.readAllStandardOutput().toStdString();
    EXPECT_NE(printed.find("SHA-256 of the secret (committed before the game): " + commitment),
              std::string::npos)
        << printed;
    for (const auto& [number, hand] : dealt) {
        const std::size_t at = printed.find("Round " + std::to_string(number) + " (");
        ASSERT_NE(at, std::string::npos) << number;
        // The first seat-1 line after the round's heading must be the one holding this hand;
        // comparing the two positions keeps a matching line from a later round from passing.
        EXPECT_EQ(printed.find("  seat 1:" + hand + "\n", at), printed.find("  seat 1:", at))
            << "round " << number << ":" << hand << "\n"
            << printed;
    }
}

// Each set holds one option that cannot be read: a word for a number, a negative seed, a secret
// not 64 characters long, zero rounds, three levels, an unknown level or an unknown rule. Each
// must end with exit code 2.
TEST(HeartsServer, RefusesBadOptions) {
    for (const QStringList& args :
         {QStringList{"--port", "x"}, QStringList{"--seed", "-1"}, QStringList{"--deals", "abc"},
          QStringList{"--deals", QString(64, 'a'), "--rounds", "0"},
          QStringList{"--bot-speed", "fast"}, QStringList{"--levels", "strong,classic"},
          QStringList{"--levels", "strong,classic,clever,classic"},
          QStringList{"--house-rules", "jack,joker"}}) {
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() +
                          QStringLiteral("/../src/host/hearts-server"),
                      args);
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), 2) << args.join(' ').toStdString();
    }
}
