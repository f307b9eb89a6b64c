/*
 * Shows the last taken trick in a fixed-size dialog: each seat's card at its display position, the
 * taker's card ringed and named "took it", the leader marked "led", and the same trick as one
 * sentence for speech. summary() builds that sentence from the game's last trick, and refresh()
 * hands it to the spoken description and asks for a repaint. showEvent calls refresh, so the text
 * is current whenever the window opens. The window reads the table state anew on each paint, so a
 * new trick shows while it is open only after refresh() or another repaint.
 */
#include "lasttrickwindow.h"

#include "boardfonts.h"
#include "boardlayout.h"
#include "cardnames.h"
#include "cardpictures.h"
#include "legality.h"
#include "round.h"
#include "spokenname.h"
#include "tablestate.h"
#include "tabletheme.h"

#include <QPainter>

namespace {

// The dialog's fixed size in pixels; the card positions below lie inside it.
constexpr int kWidth = 320;
constexpr int kHeight = 320;
// The cards by display position: bottom, left, top, right.
constexpr std::array<QPoint, 5> kCardAt{{{}, {124, 196}, {24, 112}, {124, 28}, {224, 112}}};

} // namespace

LastTrickWindow::LastTrickWindow(const TableState& state, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("lastTrick"));
    setWindowTitle(QStringLiteral("Last Trick"));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    setPalette(colours);
}

// Lists the plays in the order they were made, then adds the taker and the trick's points
// (hearts::trickScore under the house rules) only when trick.taker names a seat.
QString LastTrickWindow::summary() const {
    const GameInPlay::Trick& trick = m_state.game().lastTrick();
    if (trick.empty()) {
        return QStringLiteral("No trick has been taken yet.");
    }
    QStringList plays;
    // trick.order holds the seats in playing order and trick.cards is indexed by seat, so each
    // card is found through its seat, not through i.
    for (int i = 0; i < trick.count; ++i) {
        const int seat = trick.order[static_cast<std::size_t>(i)];
        const int card = trick.cards[static_cast<std::size_t>(seat)];
        plays.append(QString::fromStdString(m_state.people().seatName(seat)) +
                     QStringLiteral(": ") + cardnames::cardName(card));
    }
    const int points = hearts::trickScore(trick.cards, m_state.game().houseRules());
    QString text = plays.join(QStringLiteral("; ")) + QStringLiteral(".");
    if (m_state.people().isSeat(trick.taker)) {
        text += QStringLiteral(" %1 took the trick (%2 points).")
                    .arg(QString::fromStdString(m_state.people().seatName(trick.taker)))
                    .arg(points);
    }
    return text;
}

void LastTrickWindow::refresh() {
    setSpokenDescription(this, summary());
    update();
}

void LastTrickWindow::showEvent(QShowEvent* event) {
    refresh();
    QDialog::showEvent(event);
}

void LastTrickWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const GameInPlay::Trick& trick = m_state.game().lastTrick();
    const qreal ratio = devicePixelRatioF();
    // With no trick taken yet there are no cards to draw; the summary's sentence is drawn centred
    // instead.
    if (trick.empty()) {
        p.setPen(TableTheme::classic().name);
        p.setFont(boardfonts::bold(16));
        p.drawText(rect(), Qt::AlignCenter, summary());
        return;
    }
    // Goes by seat and asks the seat map for each seat's display position; a seat with no card or
    // without a position 1..4 is skipped, and kCardAt[0] is never used.
    for (int seat = 1; seat <= 4; ++seat) {
        const int card = trick.cards[static_cast<std::size_t>(seat)];
        const int position = m_state.people().seatMap().position(seat);
        if (card == 0 || position < 1 || position > 4) {
            continue;
        }
        const QPoint at = kCardAt[static_cast<std::size_t>(position)];
        p.drawPixmap(at, cardpictures::card(card, ratio));
        const QRectF face(at, QSizeF(cardpictures::kCardWidth, cardpictures::kCardHeight));
        if (seat == trick.taker) {
            p.setPen(QPen(QColor(0xE0, 0xA8, 0x00), 3));
            p.setBrush(Qt::NoBrush);
            // The ring sits 1.5 px outside the face, so the 3 px pen runs around the card's edge
            // instead of over the picture.
            p.drawRoundedRect(face.adjusted(-1.5, -1.5, 1.5, 1.5), 6, 6);
        }
        p.setPen(TableTheme::classic().name);
        p.setFont(boardfonts::bold(13));
        const QString name = QString::fromStdString(m_state.people().seatName(seat)) +
                             (seat == trick.taker ? QStringLiteral(" took it") : QString());
        // The label box reaches 30 px past the card on each side, so a name longer than the card
        // is still centred under it.
        p.drawText(QRectF(face.left() - 30, face.bottom() + 2, face.width() + 60, 18),
                   Qt::AlignHCenter | Qt::AlignTop, name);
        if (seat == trick.leader) {
            p.setFont(boardfonts::bold(11));
            p.drawText(QRectF(face.left() - 30, face.top() - 16, face.width() + 60, 14),
                       Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("led"));
        }
    }
}
