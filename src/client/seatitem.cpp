/*
 * Paints one seat's part of the table as a widget whose geometry comes from a shared
 * boardlayout::Layout, and keeps its accessible spoken name in step with what it shows. setLook
 * stores the look and scale, rebuilds the spoken name and repaints, but only when either one
 * changed. paintEvent scales the painter and then draws either a compact plate, when the layout is
 * felt, or separate name, trick and score texts at layout points. In both cases the quiet band
 * goes on top last. A right click emits popupRequested with the seat's position.
 */
#include "seatitem.h"

#include "boardfonts.h"
#include "boardlayout.h"
#include "cardpictures.h"
#include "spokenname.h"

#include <QContextMenuEvent>
#include <QPainter>

#include <algorithm>

using namespace boardlayout;

namespace {

// "1 trick", "2 tricks".
QString counted(int count, const char* one, const char* many) {
    // count == 1 picks the singular, so 0 reads "0 points" and a negative count also takes the
    // plural.
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

SeatItem::SeatItem(int position, const Layout& layout, QWidget* parent)
    : QWidget(parent), m_position(position), m_layout(layout) {
    setObjectName(QStringLiteral("seat") + QString::number(position));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // The seat shows this placeholder name until the first look arrives.
    m_look.name = QString::fromLatin1("<Waiting>");
}

void SeatItem::setLook(const Look& look, qreal scale) {
    // An unchanged look and scale skip rebuilding the spoken name and repainting.
    if (look == m_look && scale == m_scale) {
        return;
    }
    m_look = look;
    m_scale = scale;
    QString spoken = m_look.name + QStringLiteral(", ") +
                     counted(m_look.tricks, "trick", "tricks") + QStringLiteral(", ") +
                     counted(m_look.score, "point", "points");
    // Round points are spoken only when nonzero, for example "name, 3 tricks, 26 points, 5 points
    // this round".
    if (m_look.roundPoints != 0) {
        spoken += QStringLiteral(", ") + counted(m_look.roundPoints, "point", "points") +
                  QStringLiteral(" this round");
    }
    if (m_look.toPlay) {
        spoken += QStringLiteral(", to play");
    }
    if (m_look.watching) {
        spoken += QStringLiteral(", just watching");
    }
    if (m_look.moon) {
        spoken += QStringLiteral(", shot the moon");
    }
    if (m_look.winner) {
        spoken += QStringLiteral(", won the game");
    }
    setSpokenName(this, spoken);
    update();
}

void SeatItem::setTheme(const TableTheme& theme) {
    m_theme = theme;
    update();
}

void SeatItem::paintPlate(QPainter& p) {
    // The plate is drawn in the item's own coordinates at the seat area's size, because the
    // painter is already scaled.
    const QRectF plate(QPointF(0, 0), QSizeF(m_layout.seatArea(m_position).size()));
    // The seat to play gets the turn edge colour at width 3; every other seat gets the plate edge
    // at width 1.
    p.setPen(QPen(m_look.toPlay ? m_theme.turnEdge : m_theme.plateEdge, m_look.toPlay ? 3 : 1));
    p.setBrush(m_theme.plate);
    p.drawRoundedRect(plate.adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
    // Pictures are requested at the scale times the device pixel ratio, so they stay sharp on
    // scaled and high-density screens.
    const qreal ratio = m_scale * devicePixelRatioF();
    // A plate under 30 units tall puts name, points and score on one line; a taller one uses two
    // rows of about 22 units.
    const bool oneLine = plate.height() < 30;
    // The seat's mark: the turn arrow, or the eyes of a watcher.
    qreal x = 6;
    if (m_look.toPlay || m_look.watching) {
        const auto picture =
            m_look.toPlay ? cardpictures::Picture::TurnArrow : cardpictures::Picture::Eyes;
        // The mark is shrunk to 60% on one line and 70% on two, and is centred vertically in the
        // plate or in the first 24 units.
        const QSizeF size = QSizeF(cardpictures::boardSize(picture)) * (oneLine ? 0.6 : 0.7);
        const QPixmap mark = cardpictures::board(picture, ratio);
        p.drawPixmap(
            QRectF(QPointF(x, (oneLine ? plate.height() : 24) / 2 - size.height() / 2), size), mark,
            QRectF(mark.rect()));
        x += size.width() + 4;
    }
    const qreal lineHeight = oneLine ? plate.height() : 22;
    // The winner's heart or the moon, at the plate's right end.
    qreal badgeWidth = 0;
    if (m_look.winner || m_look.moon) {
        const auto picture =
            m_look.winner ? cardpictures::Picture::Winner : cardpictures::Picture::Moon;
        // markArea is in board coordinates, so it is shifted by the seat area's corner into the
        // plate's frame.
        const QRectF badge = QRectF(m_layout.markArea(m_position))
                                 .translated(-QPointF(m_layout.seatArea(m_position).topLeft()));
        const QPixmap mark = cardpictures::board(picture, ratio * m_layout.markScale);
        p.drawPixmap(badge, mark, QRectF(mark.rect()));
        badgeWidth = badge.width() + 4;
    }
    p.setFont(boardfonts::bold(16));
    p.setPen(m_theme.name);
    const QFontMetricsF nameMetrics(p.font());
    // On one line the name gets a fixed 96 units; on two lines it takes the width left after the
    // mark, the margins and the badge.
    const qreal nameWidth = oneLine ? 96 : plate.width() - x - 6 - badgeWidth;
    const QString name = nameMetrics.elidedText(m_look.name, Qt::ElideRight, nameWidth);
    p.drawText(QRectF(x, 1, nameWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, name);
    // The round's points in a red pill (grey while none), the queen's mark
    // beside it, then the game's score.
    qreal y = oneLine ? 0 : 22;
    // On one line the points start 8 units after the drawn name, measured at most up to the name
    // width; on two lines they start at the left margin of the second row.
    x = oneLine ? x + std::min(nameMetrics.horizontalAdvance(name), nameWidth) + 8 : 6;
    const qreal pillHeight = oneLine ? plate.height() - 6 : 17;
    y += oneLine ? 3 : 1;
    p.setFont(boardfonts::bold(12));
    const QFontMetricsF small(p.font());
    const QString points = QStringLiteral("♥ %1").arg(m_look.roundPoints);
    // The pill is as wide as its text plus 12, and its corner radius is half its height so both
    // ends are round.
    const QRectF pill(x, y, small.horizontalAdvance(points) + 12, pillHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(m_look.roundPoints != 0 ? m_theme.points : m_theme.noPoints);
    p.drawRoundedRect(pill, pillHeight / 2, pillHeight / 2);
    p.setPen(Qt::white);
    p.drawText(pill, Qt::AlignCenter, points);
    x = pill.right() + 4;
    if (m_look.queen) {
        const QString queen = QStringLiteral("Q♠");
        const QRectF tag(x, y, small.horizontalAdvance(queen) + 10, pillHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x20, 0x20));
        p.drawRoundedRect(tag, 4, 4);
        p.setPen(Qt::white);
        p.drawText(tag, Qt::AlignCenter, queen);
        x = tag.right() + 4;
    }
    p.setPen(m_theme.count);
    // The score is right-aligned in the space that remains. On one line the badge's width is also
    // kept clear, since the badge sits in that same row.
    p.drawText(QRectF(x + 4, y, plate.width() - x - 10 - (oneLine ? badgeWidth : 0), pillHeight),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Score %1").arg(m_look.score));
}

void SeatItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // All coordinates below are in unscaled board units, and the scale maps them onto the widget.
    p.scale(m_scale, m_scale);
    if (m_layout.felt()) {
        paintPlate(p);
        paintQuiet(p);
        return;
    }
    // The layout's per-seat arrays are indexed by display position.
    const auto at = static_cast<std::size_t>(m_position);
    const Layout& l = m_layout;
    const QPoint origin = l.seatArea(m_position).topLeft();
    // Layout points are board coordinates; subtracting the seat area's corner makes them local to
    // this widget.
    auto local = [&](QPoint point) { return QPointF(point - origin); };

    const qreal ratio = m_scale * devicePixelRatioF();
    if (m_look.watching) {
        p.drawPixmap(local(l.eyes[at]), cardpictures::board(cardpictures::Picture::Eyes, ratio));
    }
    // The watching mark and the turn arrow share the eyes point, so the arrow is painted over the
    // eyes when both are set.
    if (m_look.toPlay) {
        p.drawPixmap(local(l.eyes[at]),
                     cardpictures::board(cardpictures::Picture::TurnArrow, ratio));
    }
    p.setFont(boardfonts::bold(19));
    p.setPen(m_theme.name);
    p.drawText(QRectF(local(l.playerName[at]), kNameSize), Qt::AlignLeft | Qt::AlignVCenter,
               m_look.name);
    p.setFont(boardfonts::bold(13));
    p.setPen(m_theme.count);
    const auto counts = {std::pair{l.trickLabel[at], QStringLiteral("Tricks:")},
                         std::pair{l.tricks[at], QString::number(m_look.tricks)},
                         std::pair{l.scoreLabel[at], QStringLiteral("Score:")},
                         std::pair{l.score[at], QString::number(m_look.score)}};
    for (const auto& [point, text] : counts) {
        // Each count text gets a box 60 units wide and as tall as the count label.
        p.drawText(QRectF(local(point), QSizeF(60, kCountLabelSize.height())),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    // The quiet band is painted last so it covers the seat in both layouts.
    paintQuiet(p);
}

void SeatItem::paintQuiet(QPainter& p) {
    // An empty quiet text means the connection is answering, so nothing is drawn.
    if (m_look.quiet.isEmpty()) {
        return;
    }
    const QRectF area(QPointF(0, 0), QSizeF(m_layout.seatArea(m_position).size()));
    p.setPen(Qt::NoPen);
    // A nearly opaque dark fill hides the seat beneath it, and the text wraps inside a 6-unit
    // margin.
    p.setBrush(QColor(0x30, 0x30, 0x30, 240));
    p.drawRoundedRect(area.adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
    p.setPen(QColor(0xff, 0xe0, 0x80));
    p.setFont(boardfonts::bold(11));
    p.drawText(area.adjusted(6, 2, -6, -2), Qt::AlignCenter | Qt::TextWordWrap, m_look.quiet);
}

void SeatItem::contextMenuEvent(QContextMenuEvent* event) {
    // The global position goes with the signal so the receiver can place the popup on screen.
    emit popupRequested(m_position, event->globalPos());
}
