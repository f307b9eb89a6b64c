#include "board.h"

#include "announcer.h"
#include "boardaccessible.h"
#include "boardfonts.h"
#include "cardnames.h"
#include "cardpictures.h"
#include "flightplan.h"
#include "picturebutton.h"
#include "seatitem.h"
#include "tablestate.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using cardpictures::Picture;
using namespace boardlayout;

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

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
    connect(m_passButton, &QAbstractButton::clicked, this, [this] {
        m_state.hand().pass();
        focusHand();
    });
    for (Announcer*& announcer : m_announcers) {
        announcer = new Announcer(this);
    }
    connect(&m_motion, &TableMotion::moved, this,
            [this](const QRectF& area) { update(toPixels(area).adjusted(-2, -2, 2, 2)); });
    setScale(1.0);
}

void Board::setMotionDuration(int ms) {
    m_motion.setDuration(ms);
    m_hand.setMotionDuration(ms);
}

QPoint Board::fanStart(int position, int held) const {
    const auto index = static_cast<std::size_t>(position);
    const int step = kFanStep[index];
    return layout().cards[index] - QPoint(step < 0 ? (held - 1) * std::abs(step) : 0, 0);
}

QPointF Board::fanTop(int position) const {
    const int held = std::max(1, m_state.game().seat(seatAtPosition(position)).cardsHeld);
    return fanStart(position, held) +
           QPointF((held - 1) * std::abs(kFanStep[static_cast<std::size_t>(position)]), 0);
}

std::array<int, 5> Board::trickByPosition() const {
    std::array<int, 5> cards{};
    for (int position = 1; position <= 4; ++position) {
        cards[static_cast<std::size_t>(position)] =
            m_state.game().trick().cards[static_cast<std::size_t>(seatAtPosition(position))];
    }
    return cards;
}

QPointF Board::pointOf(const flightplan::Spot& spot, int card) const {
    const auto index = static_cast<std::size_t>(std::clamp(spot.position, 1, 4));
    switch (spot.place) {
    case flightplan::Place::HandCard: {
        const QRectF stood = m_hand.cardRect(card);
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

void Board::announce(const QString& text) {
    m_announcers[m_nextAnnouncer]->announce(text);
    m_nextAnnouncer = (m_nextAnnouncer + 1) % m_announcers.size();
}

void Board::setScale(qreal scale, int width) {
    m_geometry.scale = scale;
    m_geometry.layout = boardlayout::layoutFor(width);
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
    for (Announcer* announcer : m_announcers) {
        announcer->setGeometry(toPixels(layout().status));
    }
}

int Board::seatAtPosition(int position) const {
    for (int seat = 1; seat <= 4; ++seat) {
        if (m_state.people().seatMap().position(seat) == position) {
            return seat;
        }
    }
    return position;
}

std::vector<QRect> Board::gameAreas() const {
    std::vector<QRect> areas;
    const QSize card(cardpictures::kCardWidth, cardpictures::kCardHeight);
    for (int position = 1; position <= 4; ++position) {
        const auto index = static_cast<std::size_t>(position);
        areas.push_back(toPixels(layout().seatArea(position)));
        areas.push_back(toPixels(QRect(layout().played[index], card)));
        if (position > 1) {
            // A full fan of thirteen backs.
            const int spread = 12 * std::abs(kFanStep[index]);
            areas.push_back(toPixels(QRect(fanStart(position, 13), card + QSize(spread, 0))));
        }
    }
    areas.push_back(
        toPixels(layout().handCard(0, 13, true).united(layout().handCard(12, 13, false))));
    areas.push_back(toPixels(layout().status));
    return areas;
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
        look.toPlay = m_state.game().turnMark() == seat;
        seatAt(position)->setLook(look, scale());
    }
    // Trick cards that left the table as they flew land no more.
    m_motion.keepTrickFlights(trickByPosition());
    m_hand.refresh();
    m_startButton->setVisible(m_state.game().startButtonShown());
    m_passButton->setVisible(m_state.hand().passButtonShown());
    m_passButton->raise();
    update();
}

void Board::mousePressEvent(QMouseEvent* event) {
    if (QRectF(kLogo).contains(toLogical(event->position()))) {
        emit logoClicked();
        return;
    }
    QWidget::mousePressEvent(event);
}

void Board::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale(), scale());
    const qreal ratio = scale() * devicePixelRatioF();
    p.drawPixmap(kLogo.topLeft(), cardpictures::board(Picture::Logo, ratio));
    paintLabels(p);
    paintOpponentHands(p, ratio);
    paintMarks(p, ratio);
    paintTrick(p, ratio);
    m_motion.paintLeaving(p, ratio);
    static constexpr std::array<Picture, 4> kArrows = {Picture::ArrowLeft, Picture::ArrowLeft,
                                                       Picture::ArrowRight, Picture::ArrowUp};
    if (const int arrow = m_state.hand().passArrow(); arrow >= 1 && arrow <= 3) {
        const auto index = static_cast<std::size_t>(arrow);
        p.drawPixmap(layout().passArrows[index], cardpictures::board(kArrows[index], ratio));
    }
}

void Board::paintLabels(QPainter& p) {
    p.setPen(tableTextColour());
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
    p.setPen(nameColour());
    p.setFont(boardfonts::bold(16));
    p.drawText(layout().status, layout().statusAlignment | Qt::TextDontClip,
               text(m_state.game().statusText()));
    if (m_state.game().gameRunning() && m_state.game().heartsBroken()) {
        p.drawPixmap(layout().heartsBroken.topLeft(),
                     cardpictures::board(Picture::HeartsBroken, scale() * devicePixelRatioF()));
    }
}

void Board::paintOpponentHands(QPainter& p, qreal ratio) {
    const QPixmap back = cardpictures::card(cardpictures::kBack, ratio);
    for (int position = 1; position <= 4; ++position) {
        const GameInPlay::Seat& s = m_state.game().seat(seatAtPosition(position));
        if (!s.backsShown || s.cardsHeld <= 0) {
            continue;
        }
        const int step = std::abs(kFanStep[static_cast<std::size_t>(position)]);
        const QPoint first = fanStart(position, s.cardsHeld);
        for (int i = 0; i < s.cardsHeld; ++i) {
            p.drawPixmap(first + QPoint(i * step, 0), back);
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
            p.setFont(boardfonts::bold(29));
            p.drawText(QRectF(layout().taken[index], kTakenSize),
                       Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("+%1").arg(s.taken));
        }
        if (s.winner) {
            p.drawPixmap(layout().winner[index], cardpictures::board(Picture::Winner, ratio));
        }
        if (s.moon) {
            p.drawPixmap(layout().moon[index], cardpictures::board(Picture::Moon, ratio));
        }
        if (s.trickWinner) {
            p.drawPixmap(layout().trickWinner[index],
                         cardpictures::board(Picture::TrickStack, ratio));
        }
    }
}

void Board::paintTrick(QPainter& p, qreal ratio) {
    const GameInPlay::Trick& trick = m_state.game().trick();
    for (int position : kTrickStacking) {
        const int seat = seatAtPosition(position);
        const int card = trick.cards[static_cast<std::size_t>(seat)];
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
            // Who led: a tag on the card's lower edge.
            const QRectF tag(at.x() + 18, at.y() + cardpictures::kCardHeight - 13, 35, 12);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x1B, 0x62, 0x5F));
            p.drawRoundedRect(tag, 5, 5);
            p.setPen(Qt::white);
            p.setFont(boardfonts::bold(9));
            p.drawText(tag, Qt::AlignCenter, QStringLiteral("LED"));
        }
        if (trick.taker == seat) {
            p.setPen(QPen(QColor(0xE0, 0xA8, 0x00), 3));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(
                QRectF(at, QSizeF(cardpictures::kCardWidth, cardpictures::kCardHeight))
                    .adjusted(-1.5, -1.5, 1.5, 1.5),
                6, 6);
        }
    }
}
