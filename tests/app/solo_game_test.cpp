// A solo game in this process, played through the window: the test passes
// three cards and clicks a card each turn until the first round is scored.
#include "board.h"
#include "fastsolo.h"
#include "gamestartwindow.h"
#include "handcard.h"
#include "launcher.h"
#include "mainmenus.h"
#include "mainwindow.h"
#include "picturebutton.h"
#include "random.h"
#include "reviewwindow.h"
#include "roundreviews.h"
#include "serverprocess.h"
#include "solopace.h"
#include "tableserver.h"
#include "tallywindow.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "wait.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The person at the table: passes the three leftmost cards when asked and,
// on each turn, clicks cards from the left until the host takes one.
class MousePlayer {
public:
    explicit MousePlayer(MainWindow& chat) : m_chat(chat) {}

    std::vector<HandCard*> cardsInHand() const {
        std::vector<HandCard*> cards;
        for (int slot : m_chat.state().hand().places()) {
            HandCard* card = m_chat.board().hand().cardInSlot(slot);
            if (card != nullptr && card->isVisible()) {
                cards.push_back(card);
            }
        }
        return cards;
    }

    // One look at the table; acts when it is this player's move.
    void act() {
        // A round's scores wait for Continue.
        if (continues && m_chat.board().continueButton()->isVisible()) {
            QTest::mouseClick(m_chat.board().continueButton(), Qt::LeftButton);
            ++continued;
            return;
        }
        if (m_chat.state().game().turnSeat() != 1) {
            return;
        }
        auto cards = cardsInHand();
        if (cards.empty()) {
            return;
        }
        if (m_chat.state().hand().passingOpen()) {
            for (int i = 0; i < 3; ++i) {
                QTest::mouseClick(cards[static_cast<std::size_t>(i)], Qt::LeftButton);
            }
            QTest::mouseClick(m_chat.board().passButton(), Qt::LeftButton);
            passed = true;
            return;
        }
        if (cards.size() != m_handSize) {
            m_handSize = cards.size();
            m_attempt = 0;
        }
        QTest::mouseClick(cards[m_attempt % cards.size()], Qt::LeftButton);
        ++m_attempt;
    }

    bool passed = false;
    // Whether the player clicks Continue at a round's end.
    bool continues = true;
    int continued = 0;

private:
    MainWindow& m_chat;
    std::size_t m_attempt = 0;
    std::size_t m_handSize = 0;
};

// A solo table in this process with short pauses and fast computer players.
struct SoloTable {
    MainWindow chat{QStringList{}};
    MainWindow::Windows windows;
    QStringList lines;

    SoloTable() {
        attachFastSolo(chat, windows);
        QObject::connect(&chat.client(), &ClientConnection::lineHandled,
                         [this](const QString& line) { lines.append(line); });
        chat.show();
    }
    QString first(const QString& word) const {
        for (const QString& line : lines) {
            if (line.startsWith(word)) {
                return line;
            }
        }
        return QString();
    }
    void start(int playTo) {
        ASSERT_TRUE(waitUntil([&] { return chat.state().people().seatName(1) == "You"; }));
        QTest::mouseClick(chat.startButton(), Qt::LeftButton);
        ASSERT_TRUE(windows.gameStart->isVisible());
        windows.gameStart->setPlayTo(playTo);
        QTest::mouseClick(windows.gameStart->startButton, Qt::LeftButton);
    }
    bool playUntil(const QString& word, MousePlayer& player, int timeoutMs) {
        return waitUntil(
            [&] {
                if (!first(word).isEmpty()) {
                    return true;
                }
                player.act();
                return false;
            },
            timeoutMs);
    }
};

} // namespace

TEST(SoloGame, ARoundPlayedWithTheMouseEndsWithItsScoresOnTheBoard) {
    SoloTable table;
    processrandom::setSeed(99);
    table.start(100);
    MousePlayer player(table.chat);
    ASSERT_TRUE(table.playUntil(QStringLiteral("CMD_endround+"), player, 60000));
    EXPECT_TRUE(player.passed);

    // CMD_endround+moon then seat, points, total for seats 1..4.
    const QStringList fields = table.first(QStringLiteral("CMD_endround+")).split(QLatin1Char('+'));
    ASSERT_EQ(fields.size(), 14);
    int points = 0;
    for (int seat = 1; seat <= 4; ++seat) {
        points += fields[3 * seat].toInt();
        EXPECT_EQ(QString::number(table.chat.state().game().seat(seat).score),
                  fields[3 * seat + 1]);
    }
    EXPECT_TRUE(points == 26 || points == 78);
    EXPECT_TRUE(player.cardsInHand().empty());
}

TEST(SoloGame, StrongComputerPlayersChosenAtTheStartPlayAWholeRound) {
    SoloTable table;
    processrandom::setSeed(31);
    ASSERT_TRUE(waitUntil([&] { return table.chat.state().people().seatName(1) == "You"; }));
    QTest::mouseClick(table.chat.startButton(), Qt::LeftButton);
    ASSERT_TRUE(table.windows.gameStart->computerLevelBox->isEnabled());
    table.windows.gameStart->computerLevelBox->setCurrentIndex(1);
    QTest::mouseClick(table.windows.gameStart->startButton, Qt::LeftButton);
    const ComputerSeats::Levels& levels = table.windows.server->game().computers().levels();
    for (int seat = 1; seat <= 4; ++seat) {
        EXPECT_EQ(levels[static_cast<std::size_t>(seat)], hearts::Level::Strong) << seat;
    }
    MousePlayer player(table.chat);
    ASSERT_TRUE(table.playUntil(QStringLiteral("CMD_endround+"), player, 90000));
    const QStringList fields = table.first(QStringLiteral("CMD_endround+")).split(QLatin1Char('+'));
    ASSERT_EQ(fields.size(), 14);
    int points = 0;
    for (int seat = 1; seat <= 4; ++seat) {
        points += fields[3 * seat].toInt();
    }
    EXPECT_TRUE(points == 26 || points == 78);
}

TEST(SoloGame, AWholeGameEndsInTheTallyAndSurvivesARestart) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("agametally.tld"));
    {
        SoloTable table;
        table.windows.tally->loadFile(file);
        processrandom::setSeed(5);
        table.start(50);
        MousePlayer player(table.chat);
        ASSERT_TRUE(table.playUntil(QStringLiteral("CMD_winner+"), player, 120000));
        // Its deals were fixed before it began: every hand of every round,
        // all four, follows from the secret shown at the end.
        // (Checked before the next game deals and starts a new check.)
        const DealCheck& deals = table.chat.state().game().deals();
        ASSERT_TRUE(waitUntil([&] { return deals.verdict() != DealCheck::Verdict::Unchecked; }));
        EXPECT_TRUE(table.chat.chatText().contains(
            QStringLiteral("The deals of this game were fixed before it began: verified.")))
            << table.chat.chatText().toStdString();
        EXPECT_EQ(deals.verdict(), DealCheck::Verdict::Verified);
        EXPECT_EQ(deals.handsChecked(),
                  4 * static_cast<int>(table.lines.filter(QStringLiteral("CMD_endround+")).size()));
        // Every round but the last waited for Continue.
        EXPECT_GE(player.continued, 1);
        EXPECT_EQ(table.chat.state().game().statusText(), "Game Over!");
        EXPECT_TRUE(table.chat.chatText().contains(QStringLiteral("won the game!")));
        EXPECT_EQ(table.windows.tally->table().cell(1, 0), QStringLiteral("1"));
        const bool won =
            table.first(QStringLiteral("CMD_winner+")).startsWith(QStringLiteral("CMD_winner+1+"));
        EXPECT_EQ(table.windows.tally->table().cell(2, 0),
                  won ? QStringLiteral("1") : QStringLiteral("0"));
        table.windows.tally->save();
        // The statistics hold it, from the host's own account of the game.
        const GameRecords& records = table.windows.statistics->records();
        ASSERT_EQ(records.games().size(), 1u);
        const GameRecord& game = records.games().front();
        EXPECT_EQ(game.rounds,
                  static_cast<int>(table.lines.filter(QStringLiteral("CMD_endround+")).size()));
        EXPECT_EQ(game.won(), won);
        EXPECT_EQ(game.level, QStringLiteral("Classic"));
        EXPECT_EQ(game.names[1], QStringLiteral("You"));
        EXPECT_EQ(game.undos, 0);
        const QStringList last =
            table.lines.filter(QStringLiteral("CMD_endround+")).last().split(QLatin1Char('+'));
        for (int seat = 1; seat <= 4; ++seat) {
            EXPECT_EQ(game.scores[static_cast<std::size_t>(seat)], last[3 * seat + 1].toInt());
        }
        EXPECT_TRUE(QFile::exists(records.path()));
        table.chat.menus().statisticsAction->trigger();
        EXPECT_TRUE(table.windows.statistics->isVisible());
        EXPECT_EQ(table.windows.statistics->roundsTable->rowCount(), game.rounds);
    }
    TallyWindow again;
    again.loadFile(file);
    EXPECT_EQ(again.table().cell(1, 0), QStringLiteral("1"));
}

TEST(SoloGame, HouseRulesChosenAtTheStartAreTheTablesAndAHintRaisesALegalCard) {
    SoloTable table;
    processrandom::setSeed(17);
    ASSERT_TRUE(waitUntil([&] { return table.chat.state().people().seatName(1) == "You"; }));
    QTest::mouseClick(table.chat.startButton(), Qt::LeftButton);
    GameStartWindow& start = *table.windows.gameStart;
    start.jackOfDiamondsBox->setChecked(true);
    start.noPassHandBox->setChecked(false);
    QTest::mouseClick(start.startButton, Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return !table.first(QStringLiteral("CMD_houserules+")).isEmpty(); }));
    EXPECT_EQ(table.first(QStringLiteral("CMD_houserules+")), QStringLiteral("CMD_houserules+JN+"));
    EXPECT_EQ(hearts::houseRulesCode(table.windows.server->game().course().houseRules()), "JN");
    EXPECT_EQ(hearts::houseRulesCode(table.chat.state().game().houseRules()), "JN");

    // My turn to play: H raises the hint's card, one I may play.
    MousePlayer player(table.chat);
    ASSERT_TRUE(waitUntil(
        [&] {
            if (table.chat.state().hand().playing() && table.chat.state().hand().hintSlot() != 0) {
                return true;
            }
            if (table.chat.state().hand().passingOpen()) {
                player.act();
            }
            return false;
        },
        60000));
    QTest::keyClick(&table.chat, Qt::Key_H);
    const int slot = table.chat.state().hand().hintSlot();
    ASSERT_NE(slot, 0);
    EXPECT_TRUE(table.chat.state().hand().raised(static_cast<std::size_t>(slot)));
    EXPECT_TRUE(table.chat.state().hand().mayPlay(slot));
    EXPECT_EQ(QApplication::focusWidget(), table.chat.board().hand().cardInSlot(slot));
    EXPECT_EQ(table.chat.state().game().statusText().rfind("Hint: the ", 0), 0u)
        << table.chat.state().game().statusText();
}

// A solo game keeps the player's pace: with "until a click" a taken trick
// stays until the table is clicked, and a round's scores stay until
// Continue; then the game goes on at once.
TEST(SoloGame, ThePlayerSetsThePace) {
    SoloTable table;
    processrandom::setSeed(7);
    table.chat.menus().look().trickClickAction->trigger();
    table.chat.menus().look().roundItems[0]->trigger();
    ASSERT_TRUE(table.chat.pace().pace().trickUntilClick);
    table.start(100);
    MousePlayer player(table.chat);
    player.continues = false;
    // Play until the first trick is taken.
    ASSERT_TRUE(table.playUntil(QStringLiteral("CMD_tooktrick+"), player, 30000));
    const auto count = [&](const QString& word) {
        return std::count_if(table.lines.begin(), table.lines.end(),
                             [&](const QString& line) { return line.startsWith(word); });
    };
    const auto turnsBefore = count(QStringLiteral("CMD_nextplayer+"));
    QTest::qWait(300);
    EXPECT_EQ(count(QStringLiteral("CMD_nextplayer+")), turnsBefore) << "the trick stays";
    EXPECT_TRUE(table.chat.state().game().trickTaken());
    Board& board = table.chat.board();
    QTest::mouseClick(&board, Qt::LeftButton, {},
                      board.toPixels(QRectF(board.layout().played[3], QSizeF(8, 8))).center());
    EXPECT_TRUE(table.chat.state().game().trick().empty());
    ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("CMD_nextplayer+")) > turnsBefore; }));

    // The round's end: its scores wait for Continue.
    ASSERT_TRUE(waitUntil(
        [&] {
            if (!table.first(QStringLiteral("CMD_endround+")).isEmpty()) {
                return true;
            }
            if (table.chat.state().game().trickTaken()) {
                QTest::mouseClick(
                    &board, Qt::LeftButton, {},
                    board.toPixels(QRectF(board.layout().played[3], QSizeF(8, 8))).center());
            }
            player.act();
            return false;
        },
        60000));
    ASSERT_TRUE(waitUntil([&] { return board.continueButton()->isVisible(); }));
    const auto dealsBefore = count(QStringLiteral("CMD_startround+"));
    QTest::qWait(300);
    EXPECT_EQ(count(QStringLiteral("CMD_startround+")), dealsBefore) << "the next deal waits";
    // Continue has the keyboard: Enter goes on.
    EXPECT_EQ(QApplication::focusWidget(), board.continueButton());
    QTest::keyClick(board.continueButton(), Qt::Key_Return);
    ASSERT_TRUE(
        waitUntil([&] { return count(QStringLiteral("CMD_startround+")) == dealsBefore + 1; }));
    EXPECT_FALSE(board.continueButton()->isVisible());
}

namespace {

QString keptGameFile() {
    return QDir(qEnvironmentVariable("HEARTS_CONFIG_DIR")).filePath(QStringLiteral("keptgame.txt"));
}

} // namespace

// A solo game closed in the middle of a round is kept; the next start puts
// the player back in it (the same hand, trick, scores and round) and says
// so. A kept file that cannot be read is set aside and a new game dealt.
TEST(SoloGame, AGameClosedMidRoundIsTakenUpAtTheNextStart) {
    hearts::CardMask hand = 0;
    std::string round;
    std::array<int, 5> tricks{};
    std::vector<int> trick;
    GameInPlay::Seen seen;
    {
        SoloTable table;
        processrandom::setSeed(9);
        MousePlayer player(table.chat);
        const GameInPlay& game = table.chat.state().game();
        ASSERT_TRUE(waitUntil(
            [&] {
                if (game.gameRunning() && game.turnSeat() == 1 &&
                    table.chat.state().hand().cards().count() == 11) {
                    return true;
                }
                player.act();
                return false;
            },
            60000));
        hand = table.chat.state().hand().cards().held();
        round = game.roundText();
        for (int seat = 1; seat <= 4; ++seat) {
            tricks[static_cast<std::size_t>(seat)] = game.seat(seat).tricks;
        }
        for (int k = 0; k < game.trick().count; ++k) {
            trick.push_back(game.trick().cards[static_cast<std::size_t>(
                game.trick().order[static_cast<std::size_t>(k)])]);
        }
        seen = game.seen();
        EXPECT_TRUE(table.chat.close()) << "a solo game is kept, so nothing is asked";
    }
    ASSERT_TRUE(QFile::exists(keptGameFile()));
    {
        SoloTable table;
        const GameInPlay& game = table.chat.state().game();
        ASSERT_TRUE(waitUntil([&] {
            return game.gameRunning() && game.turnSeat() == 1 &&
                   table.chat.state().hand().cards().count() == 11;
        }));
        EXPECT_EQ(table.chat.state().hand().cards().held(), hand);
        EXPECT_EQ(game.roundText(), round);
        EXPECT_FALSE(table.chat.startButton()->isVisible()) << "the game runs";
        // What the round showed before: the cards played, the points taken.
        ASSERT_TRUE(waitUntil([&] { return game.seen().played == seen.played; }));
        EXPECT_EQ(game.seen().points, seen.points);
        EXPECT_EQ(game.seen().voids, seen.voids);
        std::vector<int> cards;
        for (int k = 0; k < game.trick().count; ++k) {
            cards.push_back(game.trick().cards[static_cast<std::size_t>(
                game.trick().order[static_cast<std::size_t>(k)])]);
        }
        EXPECT_EQ(cards, trick);
        for (int seat = 1; seat <= 4; ++seat) {
            EXPECT_EQ(game.seat(seat).tricks, tricks[static_cast<std::size_t>(seat)]);
        }
        EXPECT_TRUE(table.chat.chatText().contains(
            QStringLiteral(", round %1, resumed.").arg(QString::fromStdString(round))))
            << table.chat.chatText().toStdString();
        EXPECT_TRUE(table.chat.close());
    }
    // Damaged on the disk: set aside beside the settings, a new deal.
    {
        QFile file(keptGameFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(60);
        file.write("#");
    }
    SoloTable table;
    ASSERT_TRUE(waitUntil([&] {
        return table.chat.state().game().gameRunning() &&
               table.chat.state().hand().cards().count() == 13;
    }));
    EXPECT_TRUE(table.chat.chatText().contains(
        QStringLiteral("The kept game could not be taken up (it is damaged)")))
        << table.chat.chatText().toStdString();
    const QStringList aside = QDir(qEnvironmentVariable("HEARTS_CONFIG_DIR"))
                                  .entryList({QStringLiteral("keptgame.txt.unread-*")});
    EXPECT_EQ(aside.size(), 1);
}

// Game > Claim the Rest early in a round: the host refuses, naming a seat
// and the card that still takes a trick.
TEST(SoloGame, AClaimTooEarlyIsRefusedWithTheCardThatBeatsIt) {
    SoloTable table;
    MousePlayer player(table.chat);
    const GameInPlay& game = table.chat.state().game();
    ASSERT_TRUE(waitUntil(
        [&] {
            if (game.gameRunning() && game.turnSeat() == 1 &&
                !table.chat.state().hand().passingOpen()) {
                return true;
            }
            player.act();
            return false;
        },
        60000));
    table.chat.menus().claimAction->trigger();
    EXPECT_TRUE(waitUntil([&] {
        return table.chat.chatText().contains(QStringLiteral("Not yet: "));
    })) << table.chat.chatText().toStdString();
    EXPECT_TRUE(table.chat.chatText().contains(QStringLiteral("can still win a trick with the ")));
    EXPECT_TRUE(game.gameRunning());
}

namespace {

std::vector<int> trickOf(const GameInPlay& game) {
    std::vector<int> cards;
    for (int k = 0; k < game.trick().count; ++k) {
        cards.push_back(
            game.trick()
                .cards[static_cast<std::size_t>(game.trick().order[static_cast<std::size_t>(k)])]);
    }
    return cards;
}

} // namespace

// Ctrl+Z after a card: the card is back in the hand, the computer cards
// after it are gone from the table, and it is the player's turn again.
TEST(SoloGame, CtrlZPutsTheLastCardBackInTheHand) {
    SoloTable table;
    MousePlayer player(table.chat);
    const GameInPlay& game = table.chat.state().game();
    const PlayerHand& hand = table.chat.state().hand();
    auto myTurnWith = [&](int cards) {
        return game.gameRunning() && game.turnSeat() == 1 && hand.playing() &&
               hand.cards().count() == cards;
    };
    ASSERT_TRUE(waitUntil(
        [&] {
            if (myTurnWith(13)) {
                return true;
            }
            player.act();
            return false;
        },
        60000));
    const hearts::CardMask before = hand.cards().held();
    const std::vector<int> trickBefore = trickOf(game);
    ASSERT_TRUE(waitUntil(
        [&] {
            if (myTurnWith(12)) {
                return true;
            }
            player.act();
            return false;
        },
        60000));
    EXPECT_EQ(player.cardsInHand().size(), 12u);
    QTest::keyClick(&table.chat, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return myTurnWith(13); }));
    EXPECT_EQ(hand.cards().held(), before);
    EXPECT_EQ(trickOf(game), trickBefore);
    EXPECT_EQ(player.cardsInHand().size(), 13u);
    // Nothing more of this round to take back.
    table.chat.menus().undoAction->trigger();
    EXPECT_TRUE(table.chat.chatText().contains(
        QStringLiteral("There is no card of yours to take back in this round.")));
    // The game goes on from there.
    ASSERT_TRUE(waitUntil(
        [&] {
            if (myTurnWith(11)) {
                return true;
            }
            player.act();
            return false;
        },
        60000));
}

// After a round: Game > Review Round shows the four hands as dealt and
// steps through its tricks with the arrow keys; a computer's card says why;
// the Strong player weighs every choice of mine; Replay This Deal deals my
// hand again in a practice game that counts nowhere.
TEST(SoloGame, ARoundIsReviewedAnalysedAndItsDealPlayedAgain) {
    SoloTable table;
    processrandom::setSeed(23);
    table.start(50);
    MousePlayer player(table.chat);
    player.continues = false;
    ASSERT_TRUE(table.playUntil(QStringLiteral("CMD_endround+"), player, 60000));
    ReviewWindow& review = *table.windows.review;
    table.chat.menus().reviewAction->trigger();
    ASSERT_TRUE(review.isVisible());
    ASSERT_TRUE(waitUntil([&] { return review.isActiveWindow(); }));
    ASSERT_NE(review.record(), nullptr);
    const hearts::RoundRecord record = *review.record();
    EXPECT_EQ(record.roundNumber, 1);
    EXPECT_EQ(review.roundBox->currentText(), QStringLiteral("Round 1"));

    // The deal: my hand as the host dealt it, and all four.
    QStringList cards = table.first(QStringLiteral("CMD_mycards+")).split(QLatin1Char('+'));
    hearts::CardMask mine = 0;
    for (int i = 2; i + 1 < cards.size(); i += 2) {
        mine |= hearts::cardBit(cards[i + 1].toInt());
    }
    EXPECT_EQ(hearts::roundAtDeal(record).hands[1].held(), mine);
    review.stepTo(0);
    EXPECT_EQ(review.stepSummary().count(QStringLiteral(" was dealt ")), 4);
    EXPECT_EQ(review.passesLabel->text().count(QStringLiteral(" passed ")), 4);

    // Thirteen tricks, stepped with the keys.
    ASSERT_EQ(review.steps(), 14);
    for (int step = 1; step <= 13; ++step) {
        QTest::keyClick(&review, Qt::Key_Right);
        EXPECT_EQ(review.step(), step);
    }
    QTest::keyClick(&review, Qt::Key_Right);
    EXPECT_EQ(review.step(), 13);
    EXPECT_TRUE(review.stepSummary().startsWith(QStringLiteral("Trick 13 of 13: ")));
    EXPECT_TRUE(review.stepSummary().contains(QStringLiteral("Points so far: ")));
    QTest::keyClick(&review, Qt::Key_Home);
    EXPECT_EQ(review.step(), 0);
    QTest::keyClick(&review, Qt::Key_End);
    EXPECT_EQ(review.step(), 13);

    // Why that card: a computer's card has its rule.
    int computerRow = -1;
    for (int row = 0; row < review.playsList->count() && computerRow < 0; ++row) {
        if (review.playsList->item(row)->data(Qt::UserRole + 1).toBool()) {
            computerRow = row;
        }
    }
    ASSERT_GE(computerRow, 0);
    review.playsList->setCurrentRow(computerRow);
    ASSERT_TRUE(review.whyButton->isEnabled());
    QTest::mouseClick(review.whyButton, Qt::LeftButton);
    EXPECT_TRUE(review.reasonLabel->text().contains(QStringLiteral("Its rule")) ||
                review.reasonLabel->text().contains(QStringLiteral("It ")))
        << review.reasonLabel->text().toStdString();

    // The analysis: cancelled at once, then run to its end.
    QTest::mouseClick(review.analyseButton, Qt::LeftButton);
    EXPECT_TRUE(review.analysing());
    QTest::mouseClick(review.cancelButton, Qt::LeftButton);
    EXPECT_FALSE(review.analysing());
    QTest::mouseClick(review.analyseButton, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return review.review() != nullptr; }, 120000));
    EXPECT_EQ(static_cast<int>(review.review()->choices.size()), hearts::decisionsOf(record, 1));
    EXPECT_EQ(review.analysisList->count(), hearts::decisionsOf(record, 1));
    EXPECT_TRUE(
        review.lostLabel->text().startsWith(QStringLiteral("Expected points lost this round: ")));

    // The deal again: my hand as dealt, in a practice game.
    table.chat.reviews().confirmEnd = [] { return true; };
    const int dealsBefore =
        static_cast<int>(table.lines.filter(QStringLiteral("CMD_startgame+")).size());
    QTest::mouseClick(review.replayButton, Qt::LeftButton);
    EXPECT_FALSE(review.isVisible());
    ASSERT_TRUE(waitUntil(
        [&] { return table.lines.filter(QStringLiteral("CMD_startgame+")).size() > dealsBefore; }));
    EXPECT_TRUE(table.windows.server->game().course().practice());
    ASSERT_TRUE(waitUntil([&] { return table.chat.state().hand().cards().count() == 13; }));
    EXPECT_EQ(table.chat.state().hand().cards().held(), mine);

    // Played to its end, it counts nowhere.
    player.continues = true;
    const QString tallyGames = table.windows.tally->table().cell(1, 0);
    ASSERT_TRUE(table.playUntil(QStringLiteral("CMD_winner+"), player, 120000));
    QTest::qWait(100);
    EXPECT_EQ(table.windows.tally->table().cell(1, 0), tallyGames);
    EXPECT_TRUE(table.windows.statistics->records().games().empty());
}
