// The statistics: games recorded in a real file, summed by level and
// rules, read back, exported as CSV; a file that is not whole is set
// aside; the window's charts and its Reset, which asks.
#include "statisticswindow.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QLineSeries>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a record with fixed times and playTo 100. Index 0 of names and scores is empty and
// players sit at 1 to 4, with "You" at 1. A name holding a comma and quotes tests CSV quoting.
// moonsOthers goes to player 3 only.
GameRecord game(const QString& level, const QString& rules, std::array<int, 5> scores, int rounds,
                int moonsMine = 0, int moonsOthers = 0, int queensMine = 0, int undos = 0) {
    GameRecord record;
    record.startedAt = 1797000000;
    record.finishedAt = 1797001800;
    record.level = level;
    record.rules = rules;
    record.playTo = 100;
    record.rounds = rounds;
    record.names = {QString(), QStringLiteral("You"), QStringLiteral("Klot"),
                    QStringLiteral("Klock, the \"second\""), QStringLiteral("Kling")};
    record.scores = scores;
    record.moons[1] = moonsMine;
    record.moons[3] = moonsOthers;
    record.queens[1] = queensMine;
    record.undos = undos;
    return record;
}

QString folderFile(const QTemporaryDir& dir) {
    return dir.filePath(QStringLiteral("gamerecords.txt"));
}

} // namespace

TEST(Statistics, GamesAreSummedByLevelAndRulesAndReadBackFromTheFile) {
    QTemporaryDir dir;
    {
        GameRecords records;
        // Loading a file that does not exist yet returns an empty problem text.
        EXPECT_TRUE(records.load(folderFile(dir)).isEmpty());
        ASSERT_TRUE(records.add(game("Classic", "", {0, 40, 101, 60, 70}, 8, 1, 0, 2)));
        ASSERT_TRUE(records.add(game("Classic", "", {0, 90, 50, 104, 70}, 10, 0, 1, 1, 3)));
        ASSERT_TRUE(records.add(game("Strong", "J", {0, 70, 70, 30, 102}, 9)));
    }
    GameRecords again;
    EXPECT_TRUE(again.load(folderFile(dir)).isEmpty());
    ASSERT_EQ(again.games().size(), 3u);
    EXPECT_EQ(again.games()[1].names[3], QStringLiteral("Klock, the \"second\""));
    const std::vector<RecordTotals> totals = again.totals();
    ASSERT_EQ(totals.size(), 2u);
    const RecordTotals& classic = totals[0];
    EXPECT_EQ(classic.level, QStringLiteral("Classic"));
    // Empty rules are totalled under "Standard", and "J" becomes "House rules J".
    EXPECT_EQ(classic.rules, QStringLiteral("Standard"));
    EXPECT_EQ(classic.games, 2);
    EXPECT_EQ(classic.won, 1);
    // You finish first with 40 of 40, 60, 70 and 101, and third with 90 of 50, 70, 90 and 104, so
    // (1 + 3) / 2.
    EXPECT_DOUBLE_EQ(classic.averagePlace, (1 + 3) / 2.0);
    // 130 points over 8 + 10 rounds.
    EXPECT_DOUBLE_EQ(classic.pointsPerHand, (40 + 90) / 18.0);
    EXPECT_EQ(classic.moonsShot, 1);
    EXPECT_EQ(classic.moonsAgainst, 1);
    EXPECT_EQ(classic.queens, 3);
    // The lowest score counts as best: 40 is best and 90 worst.
    EXPECT_EQ(classic.best, 40);
    EXPECT_EQ(classic.worst, 90);
    // Only the second game has undos (3), so one game is counted.
    EXPECT_EQ(classic.undoGames, 1);
    const RecordTotals& strong = totals[1];
    EXPECT_EQ(strong.rules, QStringLiteral("House rules J"));
    EXPECT_EQ(strong.won, 0);
    // You and Klot tie on 70 behind 30, and both take place 2.
    EXPECT_DOUBLE_EQ(strong.averagePlace, 2.0) << "a tie shares the better place";

    const QStringList csv = again.csv().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A header plus one line for each of the three games.
    ASSERT_EQ(csv.size(), 4);
    EXPECT_TRUE(csv[0].startsWith(QStringLiteral("started,finished,level,rules,")));
    EXPECT_TRUE(csv[2].contains(QStringLiteral(",yes,0,You,90,0,1,Klot,50,")));
    // The name is quoted, with each inner quote doubled.
    EXPECT_TRUE(csv[2].contains(QStringLiteral("\"Klock, the \"\"second\"\"\",104")));
}

TEST(Statistics, ExpertGamesAreKeptAndOnlyTheyMakeTheFileTheSecondVersion) {
    QTemporaryDir dir;
    auto head = [&] {
        QFile file(folderFile(dir));
        return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
    };
    GameRecords records;
    EXPECT_TRUE(records.load(folderFile(dir)).isEmpty());
    ASSERT_TRUE(records.add(game("Strong", "", {0, 40, 101, 60, 70}, 8)));
    // An older copy reads a file of the levels it knows.
    EXPECT_EQ(head(), QByteArray("hearts-records 1"));
    ASSERT_TRUE(records.add(game("Expert", "", {0, 101, 40, 60, 70}, 8)));
    // Adding an Expert game raises the first line to version 2.
    EXPECT_EQ(head(), QByteArray("hearts-records 2"));
    GameRecords again;
    EXPECT_TRUE(again.load(folderFile(dir)).isEmpty());
    ASSERT_EQ(again.games().size(), 2u);
    EXPECT_EQ(again.games()[1].level, QStringLiteral("Expert"));
    EXPECT_EQ(again.totals().size(), 2u);
}

TEST(Statistics, AFileThatIsNotWholeIsSetAsideAndTheRecordsStartAgain) {
    const struct {
        const char* what;
        QByteArray text;
        const char* why;
    } cases[] = {
        {"a line cut short", "hearts-records 1\ngame\t1797000000\t5\n", "it is damaged"},
        {"a score that is not a number",
         "hearts-records 1\n" + QByteArray("game\t1\t2\tClassic\t-\t0\t100\t8\t1\t0\t0"
                                           "\t4\tYou\tx\t0\t0\tK\t1\t0\t0\tL\t2\t0\t0"
                                           "\tM\t3\t0\t0\n"),
         "it is damaged"},
        {"another file", "[agame]\nLeft=0\n", "it is damaged"},
        {"a later version", "hearts-records 3\n", "it was written by a newer version of Hearts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        {
            QFile file(folderFile(dir));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.text);
        }
        GameRecords records;
        const QString problem = records.load(folderFile(dir));
        EXPECT_TRUE(problem.contains(QString::fromLatin1(c.why))) << problem.toStdString();
        EXPECT_TRUE(records.games().empty());
        // The bad file is moved aside rather than deleted: gamerecords.txt is gone and exactly one
        // gamerecords.txt.unread-* holds its bytes.
        EXPECT_FALSE(QFile::exists(folderFile(dir)));
        const QStringList aside =
            QDir(dir.path()).entryList({QStringLiteral("gamerecords.txt.unread-*")});
        ASSERT_EQ(aside.size(), 1);
        QFile kept(dir.filePath(aside.front()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.text) << "nothing lost";
        // New games are kept again from here.
        EXPECT_TRUE(records.add(game("Strong", "", {0, 30, 100, 50, 60}, 7)));
        EXPECT_TRUE(QFile::exists(folderFile(dir)));
    }
}

TEST(Statistics, TheWindowChartsTheGamesAndResetsOnlyWhenTheAnswerIsYes) {
    QTemporaryDir dir;
    StatisticsWindow window;
    window.loadFile(folderFile(dir));
    for (int i = 0; i < 7; ++i) {
        // You score 10 * i over 10 rounds, so game i averages i points a hand, 0 through 6.
        window.addGame(game("Classic", "", {0, 10 * i, 100, 60, 70}, 10));
    }
    EXPECT_EQ(window.totalsTable->rowCount(), 1);
    // Column 2 holds the number of games.
    EXPECT_EQ(window.totalsTable->item(0, 2)->text(), QStringLiteral("7"));
    const QList<QAbstractSeries*> series = window.handsChart->chart()->series();
    ASSERT_EQ(series.size(), 2);
    auto* perHand = static_cast<QLineSeries*>(series[0]);
    auto* average = static_cast<QLineSeries*>(series[1]);
    ASSERT_EQ(perHand->count(), 7);
    EXPECT_DOUBLE_EQ(perHand->at(6).y(), 6.0);
    // The last five games: 2, 3, 4, 5, 6 points a hand.
    EXPECT_DOUBLE_EQ(average->at(6).y(), 4.0);

    StatisticsWindow::GameSoFar soFar;
    soFar.names = {QString(), QStringLiteral("You"), QStringLiteral("Klot"),
                   QStringLiteral("Klock"), QStringLiteral("Kling")};
    // Running totals after each of two rounds, with index 0 unused as in GameRecord.
    soFar.scores = {{0, 3, 13, 0, 10}, {0, 29, 13, 26, 36}};
    window.setGameSoFar(soFar);
    EXPECT_EQ(window.roundsTable->rowCount(), 2);
    // Row 1, column 4 is Kling's total after the second round.
    EXPECT_EQ(window.roundsTable->item(1, 4)->text(), QStringLiteral("36"));
    const QList<QAbstractSeries*> lines = window.gameChart->chart()->series();
    ASSERT_EQ(lines.size(), 4);
    // One line for each of the four players in seat order, so index 1 is Klot.
    EXPECT_EQ(static_cast<QLineSeries*>(lines[1])->name(), QStringLiteral("Klot"));
    EXPECT_EQ(static_cast<QLineSeries*>(lines[1])->count(), 3) << "from 0 through two rounds";

    const QString csvPath = dir.filePath(QStringLiteral("out.csv"));
    EXPECT_TRUE(window.exportTo(csvPath).startsWith(QStringLiteral("7 games were exported")));
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // A header line plus one line for each of the seven games.
    EXPECT_EQ(csv.readAll().count('\n'), 8);

    QString asked;
    // confirm stands in for the question box: it records the question and answers no.
    window.confirm = [&](const QString& question) {
        asked = question;
        return false;
    };
    window.resetButton->click();
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Reset your statistics?")));
    // After a no, all seven games remain.
    EXPECT_EQ(window.records().games().size(), 7u);
    window.confirm = [](const QString&) { return true; };
    window.resetButton->click();
    EXPECT_TRUE(window.records().games().empty());
    EXPECT_EQ(window.totalsTable->rowCount(), 0);
    GameRecords reread;
    // A yes clears the file too, so a fresh load finds nothing.
    reread.load(folderFile(dir));
    EXPECT_TRUE(reread.games().empty());
}
