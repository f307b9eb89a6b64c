#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <array>

// Where everything stands on the table, in logical units: the table is
// kHeight of them high and at least kTableWidth wide. Per-seat places are
// indexed by display position 1 (bottom), 2 (left), 3 (top), 4 (right).
//
// The card table (the default) seats the four players around a trick in the
// middle: the player across at the top edge, the left and right players at
// the side edges, each with a plate of name, the round's points and the
// game's score beside a fan of small backs, and my hand along the bottom.
// Everything is placed from the table's centre line, so the seats stay
// symmetric at every width.
//
// The classic table keeps the places below, centred in a wider table.
//
// A table as wide as it is high or narrower keeps the classic layout: the
// hand of cards the size of the trick's under the trick, the bottom seat's
// name beside it. A wider one (any window wider than high by a quarter, so
// every usual screen) gives the hand the width: larger cards spread from
// edge to edge, the bottom seat's name and the status in a row beneath.
namespace boardlayout {

constexpr int kTableWidth = 484;
constexpr int kHeight = 474;
// From this width on, the wide layout.
constexpr int kWideFrom = 600;

using SeatPoints = std::array<QPoint, 5>;

// The card table (felt) or the classic one.
enum class Style { Felt, Classic };

constexpr SeatPoints kPlayerName{{{}, {72, 308}, {28, 132}, {153, 2}, {376, 75}}};
constexpr SeatPoints kTrickLabel{{{}, {97, 334}, {36, 154}, {160, 29}, {383, 98}}};
constexpr SeatPoints kTricks{{{}, {139, 334}, {78, 154}, {202, 29}, {425, 98}}};
constexpr SeatPoints kScoreLabel{{{}, {97, 350}, {36, 170}, {160, 45}, {383, 114}}};
constexpr SeatPoints kScore{{{}, {139, 350}, {78, 170}, {202, 45}, {425, 114}}};
constexpr SeatPoints kPoints{{{}, {170, 328}, {31, 188}, {226, 16}, {368, 132}}};
constexpr SeatPoints kTaken{{{}, {192, 340}, {42, 206}, {249, 28}, {380, 150}}};
constexpr SeatPoints kCards{{{}, {168, 333}, {37, 189}, {227, 29}, {385, 133}}};
constexpr SeatPoints kWinner{{{}, {160, 333}, {29, 189}, {227, 15}, {384, 133}}};
constexpr SeatPoints kMoon{{{}, {160, 336}, {32, 192}, {224, 16}, {384, 136}}};
constexpr SeatPoints kTrickWinner{{{}, {122, 369}, {109, 197}, {182, 61}, {352, 133}}};
constexpr SeatPoints kEyes{{{}, {47, 308}, {4, 132}, {129, 2}, {351, 75}}};
// The trick: laid out so that no card covers another's index whatever the
// order of play; drawn top, left, right, bottom.
constexpr SeatPoints kPlayed{{{}, {214, 205}, {162, 165}, {214, 125}, {266, 165}}};
constexpr std::array<int, 4> kTrickStacking{3, 2, 4, 1};
// An opponent's hand fans out from its place by this many units a card,
// away from the trick.
constexpr std::array<int, 5> kFanStep{0, 5, 4, 5, -4};

constexpr QSize kNameSize{90, 22};
constexpr QSize kCountLabelSize{41, 16};

// Below a card of the hand: room for the mark of the card with the focus.
constexpr int kFocusMarkHeight = 8;

constexpr QRect kLogo{24, 24, 100, 100};

// The card table's seat plate: name over the round's points and the score.
constexpr QSize kPlateSize{148, 44};
// The bottom seat's plate: one line under the hand.
constexpr QSize kOwnPlateSize{232, 24};

// The places of a table of one width.
struct Layout {
    int width = kTableWidth;
    Style style = Style::Classic;
    bool felt() const { return style == Style::Felt; }
    bool wide = false;
    // Per seat.
    SeatPoints playerName, trickLabel, tricks, scoreLabel, score, points, cards, winner, moon,
        trickWinner, eyes, played;
    // The card table's seat plates.
    std::array<QRect, 5> plates{};
    // Opponents' fans: the step from back to back, and the size of a back
    // (a card's times backScale).
    std::array<QPointF, 5> fanSteps{};
    qreal backScale = 1;
    // The winner's and the moon's marks at this share of their size.
    qreal markScale = 1;
    // The Hearts logo (none on the card table).
    QRect logo;
    // The table's labels and buttons.
    QRect status;
    Qt::Alignment statusAlignment = Qt::AlignCenter;
    QPoint roundNumber, playToScore, safe;
    // The play-to score in the smaller type, where room is short.
    bool smallLabels = false;
    QRect heartsBroken;
    QPoint startButton, passButton, continueButton;
    std::array<QPoint, 4> passArrows{};
    // The hand: its cards' size (a trick card's times handScale), the left
    // edge of place 0, the step from place to place, its rows.
    qreal handScale = 1;
    qreal handLeft = 170;
    qreal handStep = 18;
    int handLowered = 333;
    int handRaised = 315;

    // A seat's name, tricks and score, with its eyes and turn arrow.
    QRect seatArea(int position) const;
    // An opponent's fan of `held` backs: where its first back stands.
    QPointF fanOrigin(int position, int held) const;
    QSizeF backSize() const;
    // Where a fan of `held` backs stands whole.
    QRectF fanArea(int position, int held) const;
    // The speech bubble's body, where its number is written.
    QRectF bubbleText(int position) const;
    // Where the game's labels (round, play-to score, safe first trick) are
    // written, a row each.
    std::array<QRect, 3> labelRows() const;
    // Where a seat's marks of a round's end stand: its points' bubble, and
    // the winner's or the moon's mark (on the card table a badge on the
    // seat's plate).
    QRectF bubbleArea(int position) const;
    QRectF markArea(int position) const;
    // Where a card of the hand stands, at a place, for a hand of `count`.
    QRectF handCard(int place, int count, bool raised) const;
    QSizeF handCardSize() const;
};

Layout layoutFor(int width, Style style = Style::Classic);

// The speech bubble's number: light on its red.
inline QColor takenColour() {
    return QColor(0xFF, 0xFF, 0xC0);
}

} // namespace boardlayout
