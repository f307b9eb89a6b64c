/*
 * Draws the two pictures of a round's review with QPainter on a light felt background.
 * ReviewDealView draws each seat's dealt hand as a row, starting with the player's seat, and lifts
 * the cards that seat passed. ReviewTrickView places one trick's cards around a table as seen from
 * the player and rings the card of the seat that took it. Each view's show stores what to draw and
 * calls update, so drawing waits for paintEvent. The deal view keeps only a pointer to the record,
 * so that record must stay alive until the next show; the trick view keeps its own copy of the
 * trick.
 */
#include "reviewviews.h"

#include "boardfonts.h"
#include "cardpictures.h"
#include "tabletheme.h"

#include <QPainter>

#include <algorithm>
#include <bit>
#include <utility>

namespace {

using hearts::kSeats;

// A row of the deal: the seat's name above its cards.
constexpr int kRow = cardpictures::kCardHeight + 34;

// Where a seat sits as the review draws it: the player at the bottom, then
// left, top and right in the order of play.
int positionOf(int seat, int mySeat) {
    // Adding kSeats keeps the left side non-negative, so % never gives a negative index. With four
    // seats, seat 3 seen from seat 2 gives (3 - 2 + 4) % 4 = 1, the left place.
    return (seat - mySeat + kSeats) % kSeats;
}

} // namespace

// Each pass reads the lowest set bit with countr_zero and then clears it with cards &= cards - 1,
// so the indices come out in rising bit order. For example, mask 0b10110 gives 1, 2, 4. An empty
// mask gives an empty vector.
std::vector<int> reviewcards::sortedCards(hearts::CardMask cards) {
    std::vector<int> sorted;
    for (; cards != 0; cards &= cards - 1) {
        sorted.push_back(std::countr_zero(cards));
    }
    return sorted;
}

ReviewDealView::ReviewDealView(QWidget* parent) : QWidget(parent) {
    // The width holds one full card plus twelve more offset by kStep each, which is thirteen
    // overlapped cards, plus margins. The height holds four rows.
    setMinimumSize(cardpictures::kCardWidth + 12 * kStep + 24, 4 * kRow + 8);
    setAccessibleName(QStringLiteral("The hands as dealt"));
}

void ReviewDealView::show(const hearts::RoundRecord* record, int mySeat,
                          std::array<QString, 5> names) {
    // Only the pointer is kept, so the record must not move or die before the next show.
    m_record = record;
    m_mySeat = mySeat;
    m_names = std::move(names);
    update();
}

void ReviewDealView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TableTheme theme = TableTheme::feltLight();
    p.fillRect(rect(), theme.feltMiddle);
    if (m_record == nullptr) {
        return;
    }
    const hearts::Round dealt = hearts::roundAtDeal(*m_record);
    const qreal ratio = devicePixelRatioF();
    for (int row = 0; row < kSeats; ++row) {
        // The player first, then the others in the order of play.
        const int seat = (m_mySeat - 1 + row) % kSeats + 1;
        const auto at = static_cast<std::size_t>(seat);
        const int top = 4 + row * kRow;
        p.setPen(theme.name);
        p.setFont(boardfonts::bold(12));
        QString title = m_names[at];
        // A passDirection of 0 means no pass this round, so no receiver is named.
        if (m_record->passDirection != 0) {
            title += QStringLiteral("  (passed the raised cards to %1)")
                         .arg(m_names[static_cast<std::size_t>(
                             hearts::passReceiver(seat, m_record->passDirection))]);
        }
        p.drawText(QRectF(12, top, width() - 12, 18), Qt::AlignLeft | Qt::AlignVCenter, title);
        const std::array<int, 3> passed = hearts::passedCards(*m_record, seat);
        int x = 12;
        for (const int card : reviewcards::sortedCards(dealt.hands[at].held())) {
            // A passed card is drawn 10 pixels higher (y offset 20 instead of 30), which marks it
            // without a second colour.
            const bool raised = std::find(passed.begin(), passed.end(), card) != passed.end();
            p.drawPixmap(QPointF(x, top + (raised ? 20 : 30)), cardpictures::card(card, ratio));
            x += kStep;
        }
    }
}

ReviewTrickView::ReviewTrickView(QWidget* parent) : QWidget(parent) {
    setFixedSize(330, 300);
}

void ReviewTrickView::show(const hearts::ReviewTrick* trick, int mySeat,
                           std::array<QString, 5> names) {
    // The trick is copied because the caller may pass a pointer into a temporary vector.
    // refreshStep does exactly that.
    m_trick = trick != nullptr ? std::optional<hearts::ReviewTrick>(*trick) : std::nullopt;
    m_mySeat = mySeat;
    m_names = std::move(names);
    update();
}

void ReviewTrickView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TableTheme theme = TableTheme::feltLight();
    p.fillRect(rect(), theme.feltMiddle);
    if (!m_trick) {
        return;
    }
    // Indexed by positionOf: bottom (the player), left, top, right.
    static constexpr std::array<QPoint, 4> kCardAt{{{129, 180}, {24, 100}, {129, 22}, {234, 100}}};
    const qreal ratio = devicePixelRatioF();
    for (int seat = 1; seat <= kSeats; ++seat) {
        const int card = m_trick->cards[static_cast<std::size_t>(seat)];
        // A card of 0 means the seat has no card in this trick, so nothing is drawn at its place.
        if (card == 0) {
            continue;
        }
        const QPoint at = kCardAt[static_cast<std::size_t>(positionOf(seat, m_mySeat))];
        p.drawPixmap(at, cardpictures::card(card, ratio));
        const QRectF face(at, QSizeF(cardpictures::kCardWidth, cardpictures::kCardHeight));
        if (seat == m_trick->taker) {
            p.setPen(QPen(QColor(0xE0, 0xA8, 0x00), 3));
            p.setBrush(Qt::NoBrush);
            // The gold ring lies 1.5 pixels outside the card face, so the 3-pixel pen does not
            // cover the card picture.
            p.drawRoundedRect(face.adjusted(-1.5, -1.5, 1.5, 1.5), 6, 6);
        }
        p.setPen(theme.name);
        p.setFont(boardfonts::bold(12));
        QString name = m_names[static_cast<std::size_t>(seat)];
        // The leader's label wins. A leader who also took the trick reads only "led", and the ring
        // still marks the take.
        if (seat == m_trick->leader) {
            name += QStringLiteral(" led");
        } else if (seat == m_trick->taker) {
            name += QStringLiteral(" took it");
        }
        // The label box reaches 40 pixels past each side of the card, so longer names stay centred
        // under it.
        p.drawText(QRectF(face.left() - 40, face.bottom() + 2, face.width() + 80, 18),
                   Qt::AlignHCenter | Qt::AlignTop, name);
    }
}
