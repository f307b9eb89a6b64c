/*
 * Draws the card table in logical layout units scaled to pixels: layoutChildren places the seat
 * items, picture buttons and announcers, and paintEvent draws labels, opponents' card backs,
 * marks, the trick and cards in flight. Positions 1..4 are places on screen with 1 at the foot,
 * and seatAtPosition turns them into game seats through the seat map. refresh rebuilds every
 * seat's look and the buttons' visibility from TableState, so it has to follow state changes. show
 * turns a TableMove into flights for TableMotion or arrivals for the hand view. setScale reloads
 * the layout for a width and style, and both style and size changes pass through it.
 */
#include "board.h"

#include "announcer.h"
#include "boardaccessible.h"
#include "boardfonts.h"
#include "cardnames.h"
#include "cardpictures.h"
#include "flightplan.h"
#include "picturebutton.h"
#include "playerinline.h"
#include "seatitem.h"
#include "tablestate.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using cardpictures::Picture;
using namespace boardlayout;

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// The picture is drawn on demand at whatever ratio the button asks for; the button starts hidden
// and refresh decides when it shows.
PictureButton* boardButton(Picture picture, const QString& name, const QString& spoken,
                           QWidget* parent) {
    auto* button =
        new PictureButton([picture](qreal ratio) { return cardpictures::board(picture, ratio); },
                          cardpictures::boardSize(picture), parent);
    button->setObjectName(name);
    button->setAccessibleName(spoken);
    button->hide();
    return button;
}

} // namespace

Board::Board(TableState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_hand(state, m_geometry, this) {
    // A function-local static, so the accessibility factory is installed once per process however
    // many boards are built.
    static const bool spoken = [] {
        QAccessible::installFactory(boardAccessibleFactory);
        return true;
    }();
    Q_UNUSED(spoken);
    setObjectName(QStringLiteral("board"));
    setAccessibleName(QStringLiteral("Card table"));
    setFocusPolicy(Qt::ClickFocus);
    for (int position = 1; position <= 4; ++position) {
        auto* item = new SeatItem(position, m_geometry.layout, this);
        connect(item, &SeatItem::popupRequested, this, &Board::seatPopupRequested);
        m_seatItems[static_cast<std::size_t>(position)] = item;
    }
    m_startButton = boardButton(Picture::StartButton, QStringLiteral("startButton"),
                                QStringLiteral("Start Game"), this);
    m_passButton = boardButton(Picture::PassButton, QStringLiteral("passButton"),
                               QStringLiteral("Pass Cards"), this);
    connect(m_startButton, &QAbstractButton::clicked, this,
            [this] { m_state.game().startButton(); });
    // After passing, the keyboard goes back to the hand.
    connect(m_passButton, &QAbstractButton::clicked, this, [this] {
        m_state.hand().pass();
        focusHand();
    });
    m_continueButton = boardButton(Picture::ContinueButton, QStringLiteral("continueButton"),
                                   QStringLiteral("Continue"), this);
    connect(m_continueButton, &QAbstractButton::clicked, this, &Board::continueRequested);
    for (Announcer*& announcer : m_announcers) {
        announcer = new Announcer(this);
    }
    connect(&m_hand, &HandView::continueRequested, this, &Board::continueRequested);
    // Only the moved card's area is repainted, converted to pixels with a 2-pixel margin around
    // it.
    connect(&m_motion, &TableMotion::moved, this,
            [this](const QRectF& area) { update(toPixels(area).adjusted(-2, -2, 2, 2)); });
    // Builds the layout, sizes the widget and places the children, so the board is usable right
    // after construction.
    setScale(1.0);
}

void Board::setMotionDuration(int ms) {
    m_motion.setDuration(ms);
    m_hand.setMotionDuration(ms);
}

QPointF Board::fanTop(int position) const {
    // At least one card is assumed, so an empty fan still gives a point. Example: 13 cards with a
    // step of (-8, 0) give the fan origin plus (96, 0).
    const int held = std::max(1, m_state.game().seat(seatAtPosition(position)).cardsHeld);
    const QPointF step = layout().fanSteps[static_cast<std::size_t>(position)];
    return layout().fanOrigin(position, held) +
           QPointF(std::abs(step.x()), std::abs(step.y())) * (held - 1);
}

std::array<int, 5> Board::trickByPosition() const {
    // Index 0 stays 0; indexes 1..4 are screen positions, each holding its seat's trick card.
    std::array<int, 5> cards{};
    for (int position = 1; position <= 4; ++position) {
        cards[static_cast<std::size_t>(position)] =
            m_state.game().trick().cards[static_cast<std::size_t>(seatAtPosition(position))];
    }
    return cards;
}

QPointF Board::pointOf(const flightplan::Spot& spot, int card) const {
    // The position is clamped to 1..4 for the array lookups, while Fan passes it on unclamped.
    const auto index = static_cast<std::size_t>(std::clamp(spot.position, 1, 4));
    switch (spot.place) {
    case flightplan::Place::HandCard: {
        const QRectF stood = m_hand.cardRect(card);
        // A card the hand cannot place starts 80 units below the foot's trick spot.
        return stood.isEmpty() ? QPointF(layout().played[1] + QPoint(0, 80)) : stood.topLeft();
    }
    case flightplan::Place::Fan:
        return fanTop(spot.position);
    case flightplan::Place::Trick:
        return layout().played[index];
    case flightplan::Place::Pile:
        return layout().trickWinner[index];
    case flightplan::Place::Middle:
        break;
    }
    // Middle uses position 3's trick x with position 2's trick y.
    return QPointF(layout().played[3].x(), layout().played[2].y());
}

void Board::show(const TableMove& move) {
    if (move.kind == TableMove::Kind::Reset) {
        // A new round, or the table gone: nothing of the old one flies on.
        m_motion.clear();
        return;
    }
    if (move.kind == TableMove::Kind::Swept) {
        // Cards still on their way to the trick land before it goes.
        m_motion.keepTrickFlights({});
    }
    // Each planned flight is resolved to board points here; the planner works only with places and
    // positions.
    for (const flightplan::Flight& planned : flightplan::plan(move, m_state.people().seatMap())) {
        const QPointF from = pointOf(planned.from, planned.card);
        if (planned.to.place == flightplan::Place::HandCard) {
            // The hand's own card makes its way to its place.
            m_hand.expectArrival(planned.card, from, planned.staggered);
            continue;
        }
        TableMotion::Flight flight;
        flight.card = planned.card;
        flight.from = from;
        flight.to = pointOf(planned.to, planned.card);
        flight.fades = planned.fades;
        // Recording the trick position lets paintTrick draw the card in flight rather than at rest
        // until it lands.
        if (planned.to.place == flightplan::Place::Trick) {
            flight.trickPosition = planned.to.position;
        }
        m_motion.add(flight);
    }
}

void Board::readTrick() {
    announce(QString::fromStdString(m_state.game().trickSummary()));
}

void Board::readSeat(int position) {
    announce(QString::fromStdString(m_state.seatSummary(seatAtPosition(position))));
}

// Announcements go to the announcers in turn, one after another.
void Board::announce(const QString& text) {
    m_announcers[m_nextAnnouncer]->announce(text);
    m_nextAnnouncer = (m_nextAnnouncer + 1) % m_announcers.size();
}

void Board::setStyle(boardlayout::Style style, const TableTheme& theme) {
    m_style = style;
    m_theme = theme;
    for (int position = 1; position <= 4; ++position) {
        seatAt(position)->setTheme(theme);
    }
    // Rebuilds the layout for the new style at the current width and scale.
    setScale(scale(), layout().width);
}

void Board::setRoundHeld(bool held) {
    m_roundHeld = held;
    refresh();
}

// The layout must be replaced before resizing and placing children, since both read it; refresh
// then redraws seats at the new scale.
void Board::setScale(qreal scale, int width) {
    m_geometry.scale = scale;
    m_geometry.layout = boardlayout::layoutFor(width, m_style);
    resize(toPixels(QRectF(0, 0, layout().width, kHeight)).size());
    layoutChildren();
    refresh();
}

void Board::layoutChildren() {
    for (int position = 1; position <= 4; ++position) {
        seatAt(position)->setGeometry(toPixels(layout().seatArea(position)));
        seatAt(position)->update();
    }
    m_startButton->setGeometry(toPixels(QRect(layout().startButton, m_startButton->logicalSize())));
    m_passButton->setGeometry(toPixels(QRect(layout().passButton, m_passButton->logicalSize())));
    m_continueButton->setGeometry(
        toPixels(QRect(layout().continueButton, m_continueButton->logicalSize())));
    for (Announcer* announcer : m_announcers) {
        announcer->setGeometry(toPixels(layout().status));
    }
}

// When no seat maps to the position, the position itself is used as the seat.
int Board::seatAtPosition(int position) const {
    for (int seat = 1; seat <= 4; ++seat) {
        if (m_state.people().seatMap().position(seat) == position) {
            return seat;
        }
    }
    return position;
}

// Collects the pixel rectangles of every part of the table the game draws on: seat areas, trick
// places, full fans, the hand, the status line, labels, the heart mark, trick piles and bubbles.
std::vector<QRect> Board::gameAreas() const {
    std::vector<QRect> areas;
    const QSize card(cardpictures::kCardWidth, cardpictures::kCardHeight);
    for (int position = 1; position <= 4; ++position) {
        const auto index = static_cast<std::size_t>(position);
        areas.push_back(toPixels(layout().seatArea(position)));
        areas.push_back(toPixels(QRect(layout().played[index], card)));
        if (position > 1) {
            // A full fan of thirteen backs.
            areas.push_back(toPixels(layout().fanArea(position, 13)));
        }
    }
    // The hand area spans its first card, in its raised form, to its thirteenth.
    areas.push_back(
        toPixels(layout().handCard(0, 13, true).united(layout().handCard(12, 13, false))));
    areas.push_back(toPixels(layout().status));
    // The marks: the game's labels, the broken heart, who took the last
    // trick, the round's points.
    for (const QRect& row : layout().labelRows()) {
        areas.push_back(toPixels(row));
    }
    areas.push_back(toPixels(layout().heartsBroken));
    const QSize pile = cardpictures::boardSize(Picture::TrickStack);
    for (int position = 1; position <= 4; ++position) {
        areas.push_back(
            toPixels(QRect(layout().trickWinner[static_cast<std::size_t>(position)], pile)));
        areas.push_back(toPixels(layout().bubbleArea(position)));
    }
    return areas;
}

std::vector<QRect> Board::playAreas() const {
    // The union of the four trick card places, plus the hand area.
    QRectF trick;
    for (int position = 1; position <= 4; ++position) {
        trick = trick.united(QRectF(layout().played[static_cast<std::size_t>(position)],
                                    QSizeF(cardpictures::kCardWidth, cardpictures::kCardHeight)));
    }
    return {toPixels(trick),
            toPixels(layout().handCard(0, 13, true).united(layout().handCard(12, 13, false)))};
}

void Board::refresh() {
    for (int position = 1; position <= 4; ++position) {
        const int seat = seatAtPosition(position);
        const GameInPlay::Seat& s = m_state.game().seat(seat);
        SeatItem::Look look;
        look.name = text(m_state.people().seatName(seat));
        look.tricks = s.tricks;
        look.score = s.score;
        look.watching = m_state.people().seat(seat).watching;
        // The arrow shows on the seat the game marks as next to play.
        look.toPlay = m_state.game().turnMark() == seat;
        look.roundPoints = m_state.game().seen().points[static_cast<std::size_t>(seat)];
        look.queen = m_state.game().queenTaker() == seat;
        look.winner = s.winner;
        look.moon = s.moon;
        look.quiet = text(m_state.people().quietText(seat));
        seatAt(position)->setLook(look, scale());
        seatAt(position)->setToolTip(look.quiet);
    }
    // Trick cards that left the table as they flew land no more.
    m_motion.keepTrickFlights(trickByPosition());
    m_hand.refresh();
    m_startButton->setVisible(m_state.game().startButtonShown());
    m_passButton->setVisible(m_state.hand().passButtonShown());
    // Raised so the pass button stays above any child placed over it.
    m_passButton->raise();
    // Continue is shown only while rounds are held and the round scores are up.
    const bool held = m_roundHeld && m_state.game().roundScoresShown();
    // Focus is taken only when the button first appears, so later refreshes do not pull the
    // keyboard back.
    if (held && !m_continueButton->isVisible()) {
        // Continue takes the keyboard, unless the player is typing a line.
        m_continueButton->show();
        if (!playerInLine(window()->focusWidget())) {
            m_continueButton->setFocus(Qt::OtherFocusReason);
        }
    }
    m_continueButton->setVisible(held);
    update();
}

void Board::mousePressEvent(QMouseEvent* event) {
    // The logo wins over everything; a click elsewhere while a trick is taken asks to continue,
    // otherwise the default handling runs.
    if (QRectF(layout().logo).contains(toLogical(event->position()))) {
        emit logoClicked();
        return;
    }
    if (m_state.game().trickTaken()) {
        // A click on the table sweeps the taken trick.
        emit continueRequested();
        return;
    }
    QWidget::mousePressEvent(event);
}

void Board::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // These keys continue only while a trick is taken or Continue is showing; otherwise they pass
    // on to QWidget.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (m_state.game().trickTaken() || m_continueButton->isVisible())) {
        emit continueRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Board::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // After scaling, all drawing is in logical units; ratio folds in the device pixel ratio so
    // pictures are rendered at the pixel density they cover.
    p.scale(scale(), scale());
    const qreal ratio = scale() * devicePixelRatioF();
    if (!layout().logo.isEmpty()) {
        p.drawPixmap(layout().logo.topLeft(), cardpictures::board(Picture::Logo, ratio));
    }
    paintLabels(p);
    paintOpponentHands(p, ratio);
    paintMarks(p, ratio);
    paintTrick(p, ratio);
    // Leaving cards are drawn after the trick, so they pass over it.
    m_motion.paintLeaving(p, ratio);
    static constexpr std::array<Picture, 4> kArrows = {Picture::ArrowLeft, Picture::ArrowLeft,
                                                       Picture::ArrowRight, Picture::ArrowUp};
    // Only pass arrows 1..3 have a picture; any other value draws none.
    if (const int arrow = m_state.hand().passArrow(); arrow >= 1 && arrow <= 3) {
        const auto index = static_cast<std::size_t>(arrow);
        p.drawPixmap(layout().passArrows[index], cardpictures::board(kArrows[index], ratio));
    }
}

void Board::paintLabels(QPainter& p) {
    p.setPen(m_theme.label);
    p.setFont(boardfonts::bold(16));
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
    p.drawText(QRectF(layout().roundNumber, QSizeF(80, 20)), flags,
               QStringLiteral("Round: ") + text(m_state.game().roundText()));
    p.setFont(boardfonts::bold(layout().smallLabels ? 13 : 16));
    p.drawText(QRectF(layout().playToScore, QSizeF(200, 20)), flags,
               QStringLiteral("Play To Score: ") + text(m_state.game().playToText()));
    if (m_state.game().safeShown()) {
        p.setFont(boardfonts::bold(13));
        p.drawText(QRectF(layout().safe, QSizeF(120, 18)), flags, QStringLiteral("Safe 1st Trick"));
    }
    p.setPen(m_theme.status);
    const QString status = text(m_state.game().statusText());
    // The font shrinks from 16 points toward 10 until the status text fits the width.
    p.setFont(boardfonts::boldFitting(status, layout().status.width(), 16, 10));
    p.drawText(layout().status, layout().statusAlignment | Qt::TextDontClip, status);
    if (m_state.game().gameRunning() && m_state.game().heartsBroken()) {
        p.drawPixmap(layout().heartsBroken.topLeft(),
                     cardpictures::board(Picture::HeartsBroken, scale() * devicePixelRatioF()));
    }
}

void Board::paintOpponentHands(QPainter& p, qreal ratio) {
    // Backs are drawn at the layout's backScale and stretched into backSize.
    const QPixmap back = cardpictures::card(cardpictures::kBack, ratio * layout().backScale);
    const QSizeF size = layout().backSize();
    // The foot of the table is the place of my own hand: a watcher, who
    // holds none, sees no cards there.
    for (int position = 2; position <= 4; ++position) {
        const GameInPlay::Seat& s = m_state.game().seat(seatAtPosition(position));
        // Seats not showing backs, or holding no cards, draw nothing.
        if (!s.backsShown || s.cardsHeld <= 0) {
            continue;
        }
        const QPointF step = layout().fanSteps[static_cast<std::size_t>(position)];
        const QPointF advance(std::abs(step.x()), std::abs(step.y()));
        const QPointF first = layout().fanOrigin(position, s.cardsHeld);
        for (int i = 0; i < s.cardsHeld; ++i) {
            p.drawPixmap(QRectF(first + advance * i, size), back, QRectF(back.rect()));
        }
    }
}

void Board::paintMarks(QPainter& p, qreal ratio) {
    for (int position = 1; position <= 4; ++position) {
        const GameInPlay::Seat& s = m_state.game().seat(seatAtPosition(position));
        const auto index = static_cast<std::size_t>(position);
        if (s.takenShown) {
            p.drawPixmap(layout().points[index], cardpictures::board(Picture::Bubble, ratio));
            p.setPen(takenColour());
            // The number fits the bubble's body, however many digits.
            const QString number = QStringLiteral("%1%2").arg(s.taken > 0 ? "+" : "").arg(s.taken);
            const QRectF body = layout().bubbleText(position);
            p.setFont(boardfonts::boldFitting(number, body.width(), 26, 12));
            p.drawText(body, Qt::AlignCenter, number);
        }
        // Winner and moon badges are scaled by markScale, and rendered at the matching ratio so
        // they stay sharp.
        const QSizeF mark = QSizeF(cardpictures::boardSize(Picture::Winner)) * layout().markScale;
        const qreal markRatio = ratio * layout().markScale;
        if (layout().felt()) {
            // The card table's winner and moon are badges on the plates.
            continue;
        }
        if (s.winner) {
            const QPixmap winner = cardpictures::board(Picture::Winner, markRatio);
            p.drawPixmap(QRectF(layout().winner[index], mark), winner, QRectF(winner.rect()));
        }
        if (s.moon) {
            const QPixmap moon = cardpictures::board(Picture::Moon, markRatio);
            p.drawPixmap(QRectF(layout().moon[index], mark), moon, QRectF(moon.rect()));
        }
        // The trick pile is drawn unscaled at its position's winner spot.
        if (s.trickWinner) {
            p.drawPixmap(layout().trickWinner[index],
                         cardpictures::board(Picture::TrickStack, ratio));
        }
    }
}

// Example: for position 2, a card at (x, y) gets the tag at (x + 4, y + kCardHeight - 13), 35 by
// 12; positions other than 2, 3 and 4 use the bottom card's place.
QRectF Board::ledTag(int position, QPoint card) {
    // On the edge no later card covers: the top card's upper edge, the
    // outer end of the side cards' lower edge, the bottom card's lower edge.
    constexpr qreal width = 35;
    constexpr qreal height = 12;
    const qreal lower = card.y() + cardpictures::kCardHeight - 13;
    switch (position) {
    case 2:
        return QRectF(card.x() + 4, lower, width, height);
    case 3:
        return QRectF(card.x() + 18, card.y() + 2, width, height);
    case 4:
        return QRectF(card.x() + cardpictures::kCardWidth - width - 4, lower, width, height);
    default:
        return QRectF(card.x() + 18, lower, width, height);
    }
}

// The tag is drawn over the card at rest, so it is skipped while the card is still flying.
void Board::paintLedTag(QPainter& p, int position, QPoint card) {
    const QRectF tag = ledTag(position, card);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1B, 0x62, 0x5F));
    p.drawRoundedRect(tag, 5, 5);
    p.setPen(Qt::white);
    p.setFont(boardfonts::bold(9));
    p.drawText(tag, Qt::AlignCenter, QStringLiteral("LED"));
}

void Board::paintTrick(QPainter& p, qreal ratio) {
    const GameInPlay::Trick& trick = m_state.game().trick();
    // kTrickStacking fixes the drawing order, and so which trick card covers which.
    for (int position : kTrickStacking) {
        const int seat = seatAtPosition(position);
        const int card = trick.cards[static_cast<std::size_t>(seat)];
        // A card value of 0 means the seat has not played into this trick.
        if (card == 0) {
            continue;
        }
        const QPoint at = layout().played[static_cast<std::size_t>(position)];
        if (const TableMotion::Flight* flight = m_motion.trickFlight(position)) {
            // On its way from its player; its marks wait for it.
            p.drawPixmap(m_motion.positionOf(*flight), cardpictures::card(card, ratio));
            continue;
        }
        p.drawPixmap(at, cardpictures::card(card, ratio));
        if (trick.leader == seat) {
            paintLedTag(p, position, at);
        }
        if (trick.taker == seat) {
            // The taker's card gets a 3-unit gold outline drawn 1.5 units outside the card's edge.
            p.setPen(QPen(QColor(0xE0, 0xA8, 0x00), 3));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(
                QRectF(at, QSizeF(cardpictures::kCardWidth, cardpictures::kCardHeight))
                    .adjusted(-1.5, -1.5, 1.5, 1.5),
                6, 6);
        }
    }
}
