#include "boardlayout.h"

#include "cardpictures.h"

#include <algorithm>
#include <cmath>

namespace boardlayout {

namespace {

SeatPoints shifted(const SeatPoints& points, int dx) {
    SeatPoints moved = points;
    for (std::size_t i = 1; i < moved.size(); ++i) {
        moved[i] += QPoint(dx, 0);
    }
    return moved;
}

Layout feltLayout(int width) {
    Layout layout;
    layout.style = Style::Felt;
    layout.width = std::max(width, kTableWidth);
    layout.wide = true;
    const int w = layout.width;
    const int cx = w / 2;
    // The trick's middle: under the fan across, over my raised hand.
    constexpr int cy = 200;
    constexpr int margin = 8;
    // Narrow tables take narrower plates, to keep the corners free.
    const QSize plate = w < 560 ? QSize(128, kPlateSize.height()) : kPlateSize;
    layout.backScale = 0.62;
    const QSizeF back = layout.backSize();
    // Across: the plate at the top edge, its fan under it; left and right:
    // the plate over a fan standing down the edge.
    layout.plates[3] = QRect(QPoint(cx - plate.width() / 2, 4), plate);
    layout.plates[2] = QRect(QPoint(margin, cy - 118), plate);
    layout.plates[4] = QRect(QPoint(w - margin - plate.width(), cy - 118), plate);
    layout.fanSteps = {QPointF(), QPointF(), QPointF(0, 7), QPointF(7, 0), QPointF(0, 7)};
    layout.cards[3] = QPoint(cx, 51);
    layout.cards[2] = QPoint(margin, cy);
    layout.cards[4] = QPoint(w - margin - static_cast<int>(back.width()), cy);
    // The trick: each card in front of its player, no card over another's
    // index whatever the order of play.
    const int left = cx - cardpictures::kCardWidth / 2;
    layout.played = {QPoint(), QPoint(left, cy - 8), QPoint(left - 52, cy - 48),
                     QPoint(left, cy - 88), QPoint(left + 52, cy - 48)};
    // Who took the last trick: a small pile beside the taker's cards.
    const QSize pile = cardpictures::boardSize(cardpictures::Picture::TrickStack);
    layout.trickWinner = {
        QPoint(), QPoint(cx + 100, cy + 46),
        QPoint(margin + static_cast<int>(back.width()) + 8, cy + 40), QPoint(cx + 72, 60),
        QPoint(w - margin - static_cast<int>(back.width()) - 8 - pile.width(), cy + 40)};
    // The round's points between each seat and the middle, where the trick
    // was; the moon's and the winner's marks as badges on the seat's plate.
    const std::array<QPoint, 5> marks = {QPoint(), QPoint(cx, cy + 58), QPoint(cx - 110, cy),
                                         QPoint(cx, cy - 58), QPoint(cx + 110, cy)};
    const QSize bubble = cardpictures::boardSize(cardpictures::Picture::Bubble);
    layout.markScale = 0.24;
    const int badge = static_cast<int>(std::ceil(
        cardpictures::boardSize(cardpictures::Picture::Winner).width() * layout.markScale));
    for (std::size_t i = 1; i < marks.size(); ++i) {
        layout.points[i] = marks[i] - QPoint(bubble.width() / 2, bubble.height() / 2);
    }
    // The hand takes the width; my plate and the status share the row under it.
    layout.handScale = 1.42;
    layout.handLowered = 303;
    layout.handRaised = 293;
    layout.handLeft = margin;
    const int row = 448;
    layout.plates[1] = QRect(QPoint(margin, row), kOwnPlateSize);
    for (std::size_t i = 1; i < marks.size(); ++i) {
        const QRect plateArea = layout.plates[i];
        layout.winner[i] = QPoint(plateArea.right() - badge - 3, plateArea.top() + 1);
        layout.moon[i] = layout.winner[i];
    }
    const int statusLeft = margin + kOwnPlateSize.width() + 10;
    layout.status = QRect(statusLeft, row, w - margin - statusLeft, 24);
    layout.statusAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The game's labels at the top left; the top right is kept for the
    // folded chat's tab.
    layout.roundNumber = QPoint(margin, 6);
    layout.playToScore = QPoint(margin, 26);
    layout.safe = QPoint(margin, 46);
    layout.smallLabels = true;
    // The broken heart after "Round: 13" on its row.
    layout.heartsBroken = QRect(margin + 100, 8, 20, 18);
    const QSize button = cardpictures::boardSize(cardpictures::Picture::StartButton);
    layout.startButton = QPoint(cx - button.width() / 2, cy - button.height() / 2);
    layout.passButton = QPoint(cx - button.width() / 2, cy + 14);
    layout.continueButton = layout.startButton;
    const QSize sideways = cardpictures::boardSize(cardpictures::Picture::ArrowLeft);
    const QSize up = cardpictures::boardSize(cardpictures::Picture::ArrowUp);
    layout.passArrows = {QPoint(), QPoint(cx - sideways.width() / 2, cy - 30),
                         QPoint(cx - sideways.width() / 2, cy - 30),
                         QPoint(cx - up.width() / 2, cy - 50)};
    return layout;
}

} // namespace

Layout layoutFor(int width, Style style) {
    if (style == Style::Felt) {
        return feltLayout(width);
    }
    Layout layout;
    layout.width = std::max(width, kTableWidth);
    layout.logo = kLogo;
    layout.fanSteps = {QPointF(), QPointF(), QPointF(kFanStep[2], 0), QPointF(kFanStep[3], 0),
                       QPointF(kFanStep[4], 0)};
    layout.wide = layout.width >= kWideFrom;
    const int dx = (layout.width - kTableWidth) / 2;
    layout.playerName = shifted(kPlayerName, dx);
    layout.trickLabel = shifted(kTrickLabel, dx);
    layout.tricks = shifted(kTricks, dx);
    layout.scoreLabel = shifted(kScoreLabel, dx);
    layout.score = shifted(kScore, dx);
    layout.points = shifted(kPoints, dx);
    layout.cards = shifted(kCards, dx);
    layout.winner = shifted(kWinner, dx);
    layout.moon = shifted(kMoon, dx);
    layout.trickWinner = shifted(kTrickWinner, dx);
    layout.eyes = shifted(kEyes, dx);
    layout.played = shifted(kPlayed, dx);
    layout.startButton = QPoint(344 + dx, 272);
    layout.passButton = QPoint(192 + dx, 248);
    layout.continueButton = layout.startButton;
    layout.passArrows = {QPoint(), QPoint(144 + dx, 191), QPoint(256 + dx, 191),
                         QPoint(203 + dx, 135)};
    if (!layout.wide) {
        layout.status = QRect(33 + dx, 449, 440, 18);
        layout.roundNumber = QPoint(360 + dx, 28);
        layout.playToScore = QPoint(360 + dx, 8);
        layout.safe = QPoint(360 + dx, 48);
        layout.heartsBroken = QRect(440 + dx, 30, 20, 18);
        layout.smallLabels = true;
        layout.handLeft = 170 + dx;
        return layout;
    }
    // Wide: the labels of the game at the top right, the bottom seat's name
    // and the status in a row under a hand that takes the width.
    const int right = layout.width - 8;
    layout.roundNumber = QPoint(right - 150, 8);
    layout.playToScore = QPoint(right - 150, 28);
    layout.safe = QPoint(right - 150, 48);
    // Left of the round, clear of the folded chat's tab at the corner.
    layout.heartsBroken = QRect(right - 174, 10, 20, 18);
    const int row = 447;
    layout.eyes[1] = QPoint(8, row - 4);
    layout.playerName[1] = QPoint(36, row - 1);
    layout.trickLabel[1] = QPoint(150, row + 3);
    layout.tricks[1] = QPoint(192, row + 3);
    layout.scoreLabel[1] = QPoint(218, row + 3);
    layout.score[1] = QPoint(260, row + 3);
    layout.status = QRect(300, row, right - 300, 22);
    layout.statusAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The bottom seat's marks stand at the right above the hand, where no
    // opponent's cards are.
    layout.winner[1] = QPoint(right - 92, 200);
    layout.moon[1] = QPoint(right - 92, 200);
    layout.points[1] = QPoint(right - 90, 250);
    layout.trickWinner[1] = QPoint(right - 34, 208);
    layout.handScale = 1.42;
    layout.handLowered = 303;
    layout.handRaised = 293;
    layout.handLeft = 8;
    return layout;
}

QSizeF Layout::handCardSize() const {
    return QSizeF(cardpictures::kCardWidth * handScale, cardpictures::kCardHeight * handScale);
}

QRect Layout::seatArea(int position) const {
    const auto p = static_cast<std::size_t>(position);
    if (felt()) {
        return plates[p];
    }
    return QRect(eyes[p], score[p] + QPoint(30, 16)).united(QRect(playerName[p], kNameSize));
}

QSizeF Layout::backSize() const {
    return QSizeF(cardpictures::kCardWidth * backScale, cardpictures::kCardHeight * backScale);
}

QPointF Layout::fanOrigin(int position, int held) const {
    const auto p = static_cast<std::size_t>(position);
    const QPointF step = fanSteps[p];
    const int spread = std::max(held, 1) - 1;
    if (felt()) {
        // Centred on its place along the edge: across on x, the sides on y.
        const QSizeF back = backSize();
        if (step.x() > 0) {
            return QPointF(cards[p].x() - (back.width() + step.x() * spread) / 2, cards[p].y());
        }
        return QPointF(cards[p].x(), cards[p].y() - (back.height() + step.y() * spread) / 2);
    }
    // A fan that grows leftwards starts that much further left.
    return QPointF(cards[p]) - QPointF(step.x() < 0 ? -step.x() * spread : 0, 0);
}

QRectF Layout::fanArea(int position, int held) const {
    const QPointF step = fanSteps[static_cast<std::size_t>(position)];
    const int spread = std::max(held, 1) - 1;
    return QRectF(fanOrigin(position, held),
                  backSize() + QSizeF(std::abs(step.x()) * spread, std::abs(step.y()) * spread));
}

std::array<QRect, 3> Layout::labelRows() const {
    return {QRect(roundNumber, QSize(96, 20)), QRect(playToScore, QSize(150, 20)),
            QRect(safe, QSize(120, 18))};
}

QRectF Layout::bubbleArea(int position) const {
    return QRectF(points[static_cast<std::size_t>(position)],
                  cardpictures::boardSize(cardpictures::Picture::Bubble));
}

QRectF Layout::markArea(int position) const {
    return QRectF(winner[static_cast<std::size_t>(position)],
                  QSizeF(cardpictures::boardSize(cardpictures::Picture::Winner)) * markScale);
}

QRectF Layout::bubbleText(int position) const {
    // The bubble's round body, above its tail.
    return QRectF(QPointF(points[static_cast<std::size_t>(position)]) + QPointF(6, 5),
                  QSizeF(70, 36));
}

QRectF Layout::handCard(int place, int count, bool raised) const {
    const QSizeF size = handCardSize();
    qreal left = handLeft;
    qreal step = handStep;
    if (wide) {
        // Spread over the width up to whole cards, and centred.
        const qreal span = width - 16 - size.width();
        step = count > 1 ? std::min(size.width() + 2, span / (count - 1)) : 0;
        left = (width - size.width() - step * (count - 1)) / 2;
    }
    return QRectF(QPointF(left + step * place, raised ? handRaised : handLowered),
                  QSizeF(size.width(), size.height() + kFocusMarkHeight));
}

} // namespace boardlayout
