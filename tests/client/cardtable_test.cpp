// The card table's layout at every width a window gives it: the seats
// symmetric around a centred trick, every mark inside the table and none
// over another, the leader's tag in sight whoever led.
#include "board.h"
#include "boardlayout.h"
#include "cardpictures.h"
#include "tabletheme.h"

#include "boardview.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using boardlayout::Layout;

// From a window of 800 x 500 with the chat open (484 units) to a very wide,
// low one; 3840 x 2160 with the chat folded is about 843.
const std::vector<int> kWidths = {484, 520, 600, 655, 700, 843, 868, 1000, 1400, 2400, 4000};

QRectF trickCard(const Layout& layout, int position) {
    return QRectF(layout.played[static_cast<std::size_t>(position)],
                  QSizeF(cardpictures::kCardWidth, cardpictures::kCardHeight));
}

QRectF trickArea(const Layout& layout) {
    QRectF area;
    for (int position = 1; position <= 4; ++position) {
        area = area.united(trickCard(layout, position));
    }
    return area;
}

QRectF pile(const Layout& layout, int position) {
    return QRectF(layout.trickWinner[static_cast<std::size_t>(position)],
                  cardpictures::boardSize(cardpictures::Picture::TrickStack));
}

struct Mark {
    std::string name;
    QRectF area;
};

// What stands on the table while a round is played.
std::vector<Mark> marksInPlay(const Layout& layout) {
    std::vector<Mark> marks = {
        {"trick", trickArea(layout)},
        {"hand", layout.handCard(0, 13, true).united(layout.handCard(12, 13, false))},
        {"status", layout.status},
        {"round", layout.labelRows()[0]},
        {"play to", layout.labelRows()[1]},
        {"safe", layout.labelRows()[2]},
        {"hearts broken", layout.heartsBroken},
    };
    for (int position = 1; position <= 4; ++position) {
        const std::string seat = " " + std::to_string(position);
        marks.push_back({"plate" + seat, layout.seatArea(position)});
        marks.push_back({"pile" + seat, pile(layout, position)});
        if (position > 1) {
            marks.push_back({"fan" + seat, layout.fanArea(position, 13)});
        }
    }
    return marks;
}

// What stands on it at a round's end: the trick has gone, each seat's
// points are in their bubble.
std::vector<Mark> marksAtRoundEnd(const Layout& layout) {
    std::vector<Mark> marks = marksInPlay(layout);
    marks.erase(marks.begin());
    for (int position = 1; position <= 4; ++position) {
        marks.push_back({"bubble " + std::to_string(position), layout.bubbleArea(position)});
    }
    return marks;
}

} // namespace

TEST(CardTable, SeatsStandSymmetricAroundACentredTrick) {
    for (const int width : kWidths) {
        SCOPED_TRACE(width);
        const Layout layout = boardlayout::layoutFor(width, boardlayout::Style::Felt);
        ASSERT_TRUE(layout.felt());
        const qreal middle = layout.width / 2.0;
        EXPECT_NEAR(trickArea(layout).center().x(), middle, 1.0);
        EXPECT_NEAR(QRectF(layout.seatArea(3)).center().x(), middle, 1.0);
        EXPECT_NEAR(layout.fanArea(3, 13).center().x(), middle, 1.0);
        EXPECT_NEAR(layout.fanArea(3, 5).center().x(), middle, 1.0) << "a shorter fan too";
        // Left and right mirror each other: plates, fans and piles.
        const auto mirrored = [&](const QRectF& left, const QRectF& right) {
            EXPECT_NEAR(left.left(), layout.width - right.right(), 1.0);
            EXPECT_NEAR(left.top(), right.top(), 0.5);
            EXPECT_NEAR(left.height(), right.height(), 0.5);
        };
        mirrored(layout.seatArea(2), layout.seatArea(4));
        mirrored(layout.fanArea(2, 13), layout.fanArea(4, 13));
        mirrored(pile(layout, 2), pile(layout, 4));
        mirrored(trickCard(layout, 2), trickCard(layout, 4));
        // Each opponent's trick card in front of its player: the side
        // fans level with the trick, the across one above it.
        EXPECT_NEAR(layout.fanArea(2, 13).center().y(), trickArea(layout).center().y(), 1.0);
        EXPECT_LT(layout.fanArea(3, 13).bottom(), trickArea(layout).top());
        // The seats stand at the edges of the table.
        EXPECT_LE(layout.fanArea(2, 13).left(), 10);
        EXPECT_LE(layout.seatArea(3).top(), 10);
        EXPECT_GE(layout.handCard(0, 13, false).bottom(), boardlayout::kHeight - 40);
    }
}

TEST(CardTable, EveryMarkInsideTheTableAndNoneOverAnother) {
    const QRectF table(0, 0, 0, boardlayout::kHeight);
    for (const int width : kWidths) {
        const Layout layout = boardlayout::layoutFor(width, boardlayout::Style::Felt);
        const QRectF bounds(QPointF(0, 0), QSizeF(layout.width, boardlayout::kHeight));
        for (const auto& [moment, marks] :
             {std::pair{"in play", marksInPlay(layout)},
              std::pair{"at a round's end", marksAtRoundEnd(layout)}}) {
            for (std::size_t i = 0; i < marks.size(); ++i) {
                EXPECT_TRUE(bounds.contains(marks[i].area))
                    << width << " " << moment << ": " << marks[i].name << " leaves the table";
                for (std::size_t j = i + 1; j < marks.size(); ++j) {
                    EXPECT_FALSE(marks[i].area.intersects(marks[j].area))
                        << width << " " << moment << ": " << marks[i].name << " over "
                        << marks[j].name;
                }
            }
        }
    }
    Q_UNUSED(table);
}

// The winner's and the moon's marks are badges on their seat's plate, over
// neither its name nor its points.
TEST(CardTable, TheWinnersMarkIsABadgeOnItsPlate) {
    for (const int width : kWidths) {
        const Layout layout = boardlayout::layoutFor(width, boardlayout::Style::Felt);
        for (int position = 1; position <= 4; ++position) {
            const QRectF badge = layout.markArea(position);
            const QRectF plate = layout.seatArea(position);
            EXPECT_TRUE(plate.contains(badge)) << width << " " << position;
            EXPECT_GE(badge.left(), plate.right() - 32) << "at the plate's right end";
        }
    }
}

// The leader's tag stays in sight whoever led: no card played after the
// leader's covers it, at the card table and the classic one.
TEST(CardTable, TheLeadersTagIsNeverCovered) {
    for (const auto style : {boardlayout::Style::Felt, boardlayout::Style::Classic}) {
        const Layout layout = boardlayout::layoutFor(700, style);
        for (int leader = 1; leader <= 4; ++leader) {
            const QRectF tag =
                Board::ledTag(leader, layout.played[static_cast<std::size_t>(leader)]);
            EXPECT_TRUE(trickCard(layout, leader).contains(tag)) << leader;
            // Drawn top, left, right, bottom: every card drawn after the
            // leader's may lie over it.
            bool after = false;
            for (const int position : boardlayout::kTrickStacking) {
                if (after) {
                    EXPECT_FALSE(trickCard(layout, position).intersects(tag))
                        << "the tag of the card at " << leader << " under the card at " << position;
                }
                after = after || position == leader;
            }
        }
    }
}

// At any table a click on the table, or Space on the hand, sweeps a taken
// trick off this table's view at once (its cards fly to the taker) and
// asks the game on; nothing goes to the host, whose own pause still holds.
TEST_F(BoardView, AClickOrSpaceSweepsATakenTrickHereAlone) {
    board->setStyle(boardlayout::Style::Felt, TableTheme::feltLight());
    board->setScale(1.5, 700);
    int continued = 0;
    QObject::connect(board, &Board::continueRequested, [&] {
        ++continued;
        state.game().sweepTrick();
    });
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Space" : "a click");
        deal("KH 2C QS 9D AC 3H 10S 5D 2S JC 7H 4D AH");
        host({"CMD_existingplayers+2+Bob", "CMD_nextplayer+2+0+", "CMD_heplayed+2+1+12+",
              "CMD_heplayed+3+5+12+", "CMD_heplayed+4+7+12+", "CMD_nextplayer+1+1+"});
        keys({Qt::Key_Space});
        host({"CMD_heusecard+1+2", "CMD_heplayed+1+13+12+", "CMD_tooktrick+1+1+"});
        ASSERT_TRUE(state.game().trickTaken());
        sent.clear();
        const int before = continued;
        if (byKey) {
            board->focusHand();
            keys({Qt::Key_Space});
        } else {
            // Where the trick lay.
            QTest::mouseClick(
                board, Qt::LeftButton, {},
                board->toPixels(QRectF(board->layout().played[3], QSizeF(10, 10))).center());
        }
        EXPECT_EQ(continued, before + 1);
        EXPECT_TRUE(state.game().trick().empty());
        EXPECT_TRUE(sent.empty()) << sent.front();
        EXPECT_FALSE(state.hand().raised(1)) << "no card chosen by the sweep";
        // The host's next turn later finds the table already clear.
        host({"CMD_nextplayer+1+0+"});
        EXPECT_TRUE(state.game().trick().empty());
    }
}

// A round's points show in every seat's bubble, a negative round's (the
// jack of diamonds) too, and the last trick leaves the table for them.
TEST_F(BoardView, EveryRoundsPointsShowInTheirBubble) {
    board->setStyle(boardlayout::Style::Felt, TableTheme::feltDark());
    deal("KH 2C QS 9D AC 3H 10S 5D 2S JC 7H 4D AH");
    host({"CMD_nextplayer+1+0+", "CMD_heplayed+1+1+12+", "CMD_heplayed+2+5+12+",
          "CMD_heplayed+3+7+12+", "CMD_heplayed+4+9+12+", "CMD_tooktrick+4+1+",
          "CMD_endround+0+1+16+16+2+-10+-10+3+0+0+4+10+10"});
    EXPECT_TRUE(state.game().trick().empty()) << "the last trick went to its taker";
    EXPECT_TRUE(state.game().seat(1).takenShown);
    EXPECT_EQ(state.game().seat(1).taken, 16);
    EXPECT_TRUE(state.game().seat(2).takenShown) << "a negative round";
    EXPECT_EQ(state.game().seat(2).taken, -10);
    EXPECT_FALSE(state.game().seat(3).takenShown) << "no points, no bubble";
    EXPECT_TRUE(state.game().roundScoresShown());
}

// The felt's words read at 4.5:1 or more: the labels and the status on the
// felt's lightest part, the names and counts on a plate laid over it.
TEST(CardTable, TheFeltsWordsRead) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const auto contrast = [&](const QColor& a, const QColor& b) {
        const double la = luminance(a);
        const double lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    // A colour with its alpha laid over another.
    const auto over = [](const QColor& top, const QColor& under) {
        const double a = top.alphaF();
        return QColor::fromRgbF(static_cast<float>(top.redF() * a + under.redF() * (1 - a)),
                                static_cast<float>(top.greenF() * a + under.greenF() * (1 - a)),
                                static_cast<float>(top.blueF() * a + under.blueF() * (1 - a)));
    };
    for (const TableTheme& theme : {TableTheme::feltLight(), TableTheme::feltDark()}) {
        SCOPED_TRACE(theme.kind == TableTheme::Kind::FeltLight ? "light" : "dark");
        for (const QColor& felt : {theme.feltMiddle, theme.feltEdge}) {
            EXPECT_GE(contrast(theme.label, felt), 4.5);
            EXPECT_GE(contrast(theme.status, felt), 4.5);
            const QColor plate = over(theme.plate, felt);
            EXPECT_GE(contrast(theme.name, plate), 4.5);
            EXPECT_GE(contrast(theme.count, plate), 4.5);
            EXPECT_GE(contrast(Qt::white, theme.points), 4.5) << "the round's points pill";
        }
    }
}
