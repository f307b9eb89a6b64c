// hearts-server --state: a table whose server is killed outright in the
// middle of a round and started again with the same file goes on where it
// stood; its two players come back to their own seats and cards, and the
// game ends as it would have without the kill.
#include "serverprocess.h"

#include <QTemporaryDir>

#include <map>
#include <memory>
#include <set>

namespace {

// A person at the table played by rule: passes its three lowest slots and
// plays the lowest slot the host accepts. Logs in again whenever asked
// (a kept seat moves the connection to its own number).
class TablePlayer {
public:
    TablePlayer(std::string name, quint16 port) : m_name(std::move(name)) {
        EXPECT_TRUE(waitUntil([&] { return m_client.connectTo(port, 200); }, 5000));
    }
    // Answers what arrived since the last call; moves when it is its move
    // (unless held back).
    void serve(bool mayPlay = true) {
        m_client.pump();
        std::vector<std::string>& all = m_client.messages();
        for (; m_read < all.size(); ++m_read) {
            handle(all[m_read]);
        }
        if (mayPlay && m_toPlay) {
            playNext();
        }
    }
    bool toPlay() const { return m_toPlay; }
    int seat() const { return m_seat; }
    std::set<int> cards() const {
        std::set<int> held;
        for (const auto& [slot, card] : m_hand) {
            held.insert(card);
        }
        return held;
    }
    RawClient& client() { return m_client; }
    int playedThisRound = 0;
    int round = 0;

private:
    static std::vector<int> fields(const std::string& line) {
        std::vector<int> values;
        const QStringList parts = QString::fromStdString(line).split(QLatin1Char('+'));
        for (qsizetype i = 1; i < parts.size(); ++i) {
            values.push_back(parts[i].toInt());
        }
        return values;
    }
    void handle(const std::string& line) {
        const std::vector<int> f = fields(line);
        if (line.rfind("CMD_sendlogininfo+", 0) == 0) {
            m_seat = f.at(0);
            m_client.send("CMD_logininfo+" + std::to_string(m_seat) + "+1.0.9+" + m_name);
        } else if (line.rfind("CMD_startround+", 0) == 0) {
            m_hand.clear();
            round = f.at(0);
            playedThisRound = 0;
        } else if (line.rfind("CMD_mycards+", 0) == 0 && f.at(0) == m_seat) {
            for (std::size_t i = 1; i + 1 < f.size(); i += 2) {
                m_hand[f[i]] = f[i + 1];
            }
        } else if (line.rfind("CMD_passcards+", 0) == 0 && f.at(0) == m_seat && f.at(1) != 0) {
            auto slot = m_hand.begin();
            const int a = (slot++)->first;
            const int b = (slot++)->first;
            const int c = slot->first;
            m_client.send("CMD_passcards+" + std::to_string(m_seat) + "+" + std::to_string(a) +
                          "+" + std::to_string(b) + "+" + std::to_string(c));
        } else if (line.rfind("CMD_nextplayer+", 0) == 0) {
            m_toPlay = f.at(0) == m_seat;
            m_tried = 0;
        } else if (line.rfind("CMD_heusecard+", 0) == 0 && f.at(0) == m_seat) {
            m_hand.erase(f.at(1));
            m_toPlay = false;
        } else if (line.rfind("CMD_heplayed+", 0) == 0) {
            ++playedThisRound;
        } else if (line.rfind("CMD_error+", 0) == 0 && f.at(0) == m_seat) {
            m_toPlay = true;
        }
    }
    void playNext() {
        // The next slot after the last one tried this turn.
        auto slot = m_hand.upper_bound(m_tried);
        if (slot == m_hand.end()) {
            return;
        }
        m_tried = slot->first;
        m_toPlay = false;
        m_client.send("CMD_playcard+" + std::to_string(m_seat) + "+" + std::to_string(m_tried));
    }

    std::string m_name;
    RawClient m_client;
    std::size_t m_read = 0;
    int m_seat = 0;
    std::map<int, int> m_hand; // slot -> card
    bool m_toPlay = false;
    int m_tried = 0;
};

QStringList serverArgs() {
    return {QStringLiteral("--seed"),         QStringLiteral("515"),
            QStringLiteral("--bot-speed"),    QStringLiteral("0"),
            QStringLiteral("--pause-ms"),     QStringLiteral("20"),
            QStringLiteral("--turn-timeout"), QStringLiteral("0"),
            QStringLiteral("--no-announce")};
}

// Ann starts a game to 50 with Bob at the table.
std::pair<std::unique_ptr<TablePlayer>, std::unique_ptr<TablePlayer>> seatBoth(quint16 port) {
    auto ann = std::make_unique<TablePlayer>("Ann", port);
    EXPECT_TRUE(waitUntil(
        [&] {
            ann->serve();
            return ann->seat() == 1;
        },
        5000));
    auto bob = std::make_unique<TablePlayer>("Bob", port);
    EXPECT_TRUE(waitUntil(
        [&] {
            bob->serve();
            return bob->seat() == 2;
        },
        5000));
    waitUntil(
        [&] {
            ann->serve();
            bob->serve();
            return !bob->client().with("CMD_newplayerinfo+2").empty();
        },
        2000);
    ann->client().send("CMD_startgame+Ann+50+0+");
    return {std::move(ann), std::move(bob)};
}

std::string lastOf(TablePlayer& player, const std::string& prefix) {
    const std::vector<std::string> lines = player.client().with(prefix);
    return lines.empty() ? std::string() : lines.back();
}

} // namespace

TEST(HeartsServerState, AKilledServerStartedAgainPlaysOnWithItsPlayersInTheirSeats) {
    // The game without a kill.
    std::string winner;
    std::string lastRound;
    {
        ServerProcess server(serverArgs());
        auto [ann, bob] = seatBoth(server.port);
        ASSERT_TRUE(waitUntil(
            [&] {
                ann->serve();
                bob->serve();
                return !lastOf(*bob, "CMD_winner+").empty();
            },
            60000));
        winner = lastOf(*bob, "CMD_winner+");
        lastRound = lastOf(*bob, "CMD_endround+");
    }

    QTemporaryDir folder;
    const QString state = folder.filePath(QStringLiteral("table.state"));
    QStringList args = serverArgs();
    args << QStringLiteral("--state") << state;
    quint16 port = 0;
    std::set<int> annCards;
    std::set<int> bobCards;
    {
        ServerProcess server(args);
        port = server.port;
        auto [ann, bob] = seatBoth(server.port);
        // Up to Ann's turn in the middle of the second round.
        ASSERT_TRUE(waitUntil(
            [&] {
                ann->serve(false);
                bob->serve();
                if (ann->toPlay() && (ann->round < 2 || ann->playedThisRound < 9)) {
                    ann->serve();
                }
                return ann->round == 2 && ann->playedThisRound >= 9 && ann->toPlay();
            },
            60000));
        spin(300);
        annCards = ann->cards();
        bobCards = bob->cards();
        server.process.kill();
        ASSERT_TRUE(server.process.waitForFinished(5000));
    }
    ASSERT_TRUE(QFile::exists(state));

    ServerProcess again(args, port);
    EXPECT_TRUE(again.log().contains(QLatin1String("took up the game")))
        << again.log().toStdString();
    // Bob comes back first; each finds their own seat and cards.
    TablePlayer bob("Bob", port);
    ASSERT_TRUE(waitUntil(
        [&] {
            bob.serve();
            return bob.seat() == 2 && !bob.cards().empty();
        },
        5000));
    TablePlayer ann("Ann", port);
    ASSERT_TRUE(waitUntil(
        [&] {
            ann.serve(false);
            return ann.seat() == 1 && ann.toPlay();
        },
        5000));
    EXPECT_EQ(ann.cards(), annCards);
    EXPECT_EQ(bob.cards(), bobCards);
    ASSERT_TRUE(waitUntil(
        [&] {
            ann.serve();
            bob.serve();
            return !lastOf(bob, "CMD_winner+").empty();
        },
        60000));
    EXPECT_EQ(lastOf(bob, "CMD_winner+"), winner);
    EXPECT_EQ(lastOf(bob, "CMD_endround+"), lastRound);
    // The game is over: nothing is left to take up.
    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(state); }, 2000));
}
