/*
 * Tests TallyTable, a grid of text cells addressed as (column, row), where row 0 belongs to the
 * player and each further row to a followed opponent, and TallyWindow, which loads that grid from
 * a file, updates it for each game and saves it. The fixture builds a window on a file in a
 * temporary folder, answers its questions with the answer field, and collects its messages.
 * restart saves and builds a new window on the same file. The tests trace game results into cells
 * and labels, reading back across a restart, confirming before unfollow and reset, and keeping a
 * damaged file aside.
 */
#include "lzrw1file.h"
#include "tallytable.h"
#include "tallywindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// toText ends every line with CRLF, so splitting leaves an empty last piece that is dropped.
QStringList lines(const QByteArray& text) {
    QStringList result = QString::fromUtf8(text).split(QStringLiteral("\r\n"));
    result.removeLast();
    return result;
}

// A tally window on a file in a temporary folder, its questions answered by
// the test.
class Tally : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    // Replaces any earlier window. The questions and messages lists are kept, so they span a
    // restart.
    void open() {
        window = std::make_unique<TallyWindow>();
        window->confirm = [this](const QString& question) {
            questions.append(question);
            return answer;
        };
        window->message = [this](const QString& text) { messages.append(text); };
        window->loadFile(file());
    }
    void restart() {
        window->save();
        open();
    }
    QString file() const { return dir.filePath(QStringLiteral("agametally.tld")); }
    // loadOpponents fills followList, and checking an item there follows that opponent.
    void follow(const QStringList& players, const QStringList& followed) {
        window->loadOpponents(players);
        for (int i = 0; i < window->followList->count(); ++i) {
            if (followed.contains(window->followList->item(i)->text())) {
                window->followList->item(i)->setCheckState(Qt::Checked);
            }
        }
    }
    QString cell(const QString& name, int column) const {
        // rowOf gives -1 for a name that is not followed.
        return window->table().cell(column, window->table().rowOf(name));
    }

    QTemporaryDir dir;
    std::unique_ptr<TallyWindow> window;
    QStringList questions;
    QStringList messages;
    bool answer = true;
};

} // namespace

TEST(TallyTable, TheTextForm) {
    TallyTable table;
    table.setCell(1, 0, QStringLiteral("10"));
    table.setCell(2, 0, QStringLiteral("4"));
    table.addOpponent(QStringLiteral("Ann"));
    table.setCell(1, 1, QStringLiteral("3"));
    table.setCell(2, 1, QStringLiteral("1"));
    table.setCell(3, 1, QStringLiteral("2"));
    // Reads as 9 and 2, then the 9 columns of 2 cells each, one column at a time: "0" and "Ann",
    // then "10" and "3", "4" and "1", "0" and "2", then zeros for columns 4 to 8.
    EXPECT_EQ(lines(table.toText()),
              QStringList({"9", "2", "0", "Ann", "10", "3", "4", "1", "0", "2",
                           "0", "0", "0", "0",   "0",  "0", "0", "0", "0", "0"}));
    TallyTable read;
    ASSERT_TRUE(read.fromText(table.toText()));
    EXPECT_EQ(read.toText(), table.toText());
    // Empty text, a non-number, fewer cells than the counts call for, and a table with zero rows
    // are all refused.
    for (const char* bad : {"", "x\r\n", "9\r\n2\r\n0\r\n", "9\r\n0\r\n"}) {
        EXPECT_FALSE(read.fromText(bad)) << bad;
    }
}

TEST(TallyTable, MoveRow) {
    TallyTable table;
    for (const char* name : {"A", "B", "C"}) {
        table.addOpponent(QString::fromLatin1(name));
    }
    table.moveRow(1);
    EXPECT_EQ(table.names(), QStringList({"B", "C"}));
    table.moveRow(2);
    EXPECT_EQ(table.names(), QStringList({"B"}));
    // Removing the last opponent leaves only row 0.
    table.moveRow(1);
    EXPECT_TRUE(table.names().isEmpty());
    // moveRow(0) leaves the count at 1, so row 0 cannot be removed.
    table.moveRow(0);
    EXPECT_EQ(table.rowCount(), 1);
}

TEST_F(Tally, MyWinAgainstTwoFollowedAndOneOther) {
    follow({"Ann", "Bob", "Cy"}, {"Ann", "Bob"});
    EXPECT_EQ(window->tallyList->count(), 2);
    // "addtomine" is a game the player won. Both followed rows get 1 in columns 1, 3, 5 and 7, and
    // column 2 stays 0.
    window->addGame(QStringLiteral("addtomine"));
    EXPECT_EQ(window->myLabels[1]->text(), QStringLiteral("1"));
    EXPECT_EQ(window->myLabels[2]->text(), QStringLiteral("1"));
    for (const QString& name : {QStringLiteral("Ann"), QStringLiteral("Bob")}) {
        EXPECT_EQ(cell(name, 1), QStringLiteral("1"));
        EXPECT_EQ(cell(name, 5), QStringLiteral("1"));
        EXPECT_EQ(cell(name, 3), QStringLiteral("1"));
        EXPECT_EQ(cell(name, 7), QStringLiteral("1"));
        EXPECT_EQ(cell(name, 2), QStringLiteral("0"));
    }
    // Cy was loaded but not checked, so there is no row for Cy.
    EXPECT_EQ(window->table().rowOf(QStringLiteral("Cy")), -1);
    EXPECT_EQ(window->followList->item(2)->checkState(), Qt::Unchecked);

    window->loadOpponents({"Ann", "Bob", "Cy"});
    // A win by Cy, who is unfollowed, and one by Ann. Bob has lost all three games by the end, so
    // his columns 4 and 8 reach 2 over the last two, while Ann's column 2 counts her win.
    window->addGame(QStringLiteral("Cy"));
    window->addGame(QStringLiteral("Ann"));
    EXPECT_EQ(cell(QStringLiteral("Bob"), 4), QStringLiteral("2"));
    EXPECT_EQ(cell(QStringLiteral("Bob"), 8), QStringLiteral("2"));
    EXPECT_EQ(cell(QStringLiteral("Ann"), 4), QStringLiteral("1"));
    EXPECT_EQ(cell(QStringLiteral("Ann"), 2), QStringLiteral("1"));
    // Three games in all: label 1 reads 3, and label 2 stays at 1 from the first game.
    EXPECT_EQ(window->myLabels[1]->text(), QStringLiteral("3"));
    EXPECT_EQ(window->myLabels[2]->text(), QStringLiteral("1"));

    window->tallyList->setCurrentRow(0);
    EXPECT_EQ(window->opponentHeadingLabel->text(), QStringLiteral("Ann's Tally"));
    EXPECT_EQ(window->opponentNameLabel->text(), QStringLiteral("Ann Wins:"));
    EXPECT_EQ(window->columnLabels[1]->text(), QStringLiteral("3"));
}

TEST_F(Tally, AcrossARestartTheSessionStartsAgain) {
    follow({"Ann"}, {"Ann"});
    window->addGame(QStringLiteral("Ann"));
    restart();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(window->tallyList->count(), 1);
    EXPECT_EQ(window->tallyList->item(0)->checkState(), Qt::Checked);
    // Columns 1 and 2 survive the save, while columns 5 and 6 read 0 again on the new window.
    EXPECT_EQ(cell(QStringLiteral("Ann"), 1), QStringLiteral("1"));
    EXPECT_EQ(cell(QStringLiteral("Ann"), 2), QStringLiteral("1"));
    EXPECT_EQ(cell(QStringLiteral("Ann"), 5), QStringLiteral("0"));
    EXPECT_EQ(cell(QStringLiteral("Ann"), 6), QStringLiteral("0"));
    EXPECT_EQ(window->myLabels[1]->text(), QStringLiteral("1"));
    // The text form never passes through the current folder.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("temp.txt"))));
}

TEST_F(Tally, UnfollowingAsksFirst) {
    follow({"Ann", "Bob"}, {"Ann", "Bob"});
    answer = false;
    window->tallyList->item(0)->setCheckState(Qt::Unchecked);
    // With the answer no, the check mark is put back and both rows remain.
    EXPECT_EQ(questions, QStringList{"This will delete Ann's Tally, Are you want to delete it?"});
    EXPECT_EQ(window->tallyList->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(window->table().names(), QStringList({"Ann", "Bob"}));
    answer = true;
    window->tallyList->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(window->table().names(), QStringList{"Bob"});
    EXPECT_EQ(window->tallyList->count(), 1);
}

TEST_F(Tally, ResetCountsFromZeroAgain) {
    follow({"Ann"}, {"Ann"});
    window->addGame(QStringLiteral("Ann"));
    answer = false;
    window->resetTally();
    // With the answer no, row 0 and Ann's row remain.
    EXPECT_EQ(window->table().rowCount(), 2);
    answer = true;
    window->resetTally();
    EXPECT_EQ(questions.last(), QStringLiteral("Are you sure you want to reset the Tally?"));
    EXPECT_EQ(window->table().rowCount(), 1);
    EXPECT_EQ(window->tallyList->count(), 0);
    EXPECT_EQ(window->myLabels[1]->text(), QStringLiteral("0"));
    window->addGame(QStringLiteral("addtomine"));
    restart();
    // The reset and the game after it were saved, so the new window shows one row and a count of
    // 1.
    EXPECT_EQ(window->table().rowCount(), 1);
    EXPECT_EQ(window->myLabels[1]->text(), QStringLiteral("1"));
}

TEST_F(Tally, AnUnreadableFileIsKeptAsideAndReported) {
    {
        QFile damaged(file());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // 15 bytes that begin like a container but cannot be decoded.
        damaged.write("WRZL\x50\0\0\0\x05\0\x40\x80\0\x01\0", 15);
    }
    open();
    EXPECT_EQ(messages.size(), 1);
    // The damaged file is renamed with ".bad" added, and a single message reports it.
    EXPECT_TRUE(QFile::exists(file() + QStringLiteral(".bad")));
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_EQ(window->table().rowCount(), 1);
    // The end of the run writes a fresh file; the damaged one stays aside.
    window->save();
    EXPECT_TRUE(QFile::exists(file()));
    // The kept copy still holds its 15 bytes after the new file is written.
    EXPECT_EQ(QFile(file() + QStringLiteral(".bad")).size(), 15);
}
