#include "handview.h"

#include "cardnames.h"
#include "cardpictures.h"
#include "playerinline.h"
#include "spokenname.h"
#include "tablestate.h"

#include <QApplication>
#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QWidget>

#include <algorithm>
#include <utility>

using namespace boardlayout;

HandView::HandView(TableState& state, const BoardGeometry& geometry, QWidget* board)
    : m_state(state), m_geometry(geometry), m_board(board) {
    for (int slot = 1; slot <= PlayerHand::kSlots; ++slot) {
        auto* card = new HandCard(slot, board);
        connect(card, &HandCard::pressed, this, &HandView::cardPressed);
        connect(card, &HandCard::keyPressed, this, &HandView::cardKey);
        m_cards[static_cast<std::size_t>(slot)] = card;
    }
}

void HandView::setMotionDuration(int ms) {
    m_duration = ms;
    if (ms == 0) {
        for (QPropertyAnimation* move : m_moves) {
            if (move != nullptr) {
                move->stop();
            }
        }
        m_arrivals.clear();
        layoutCards();
    }
}

bool HandView::moving() const {
    return std::any_of(m_moves.begin(), m_moves.end(), [](const QPropertyAnimation* move) {
        return move != nullptr && move->state() == QAbstractAnimation::Running;
    });
}

void HandView::expectArrival(int card, QPointF from, bool staggered) {
    if (m_duration > 0 && card >= 1 && card <= 52) {
        m_arrivals[card] = Arrival{from, staggered};
    }
}

QRectF HandView::cardRect(int card) const {
    return card >= 1 && card <= 52 ? m_cardRects[static_cast<std::size_t>(card)] : QRectF();
}

HandCard* HandView::cardInSlot(int slot) const {
    return slot >= 1 && slot <= PlayerHand::kSlots ? m_cards[static_cast<std::size_t>(slot)]
                                                   : nullptr;
}

std::vector<HandCard*> HandView::shownCards() const {
    std::vector<HandCard*> cards;
    for (int slot : m_state.hand().places()) {
        HandCard* card = cardInSlot(slot);
        if (card != nullptr && m_state.hand().cards().at(slot) != 0) {
            cards.push_back(card);
        }
    }
    return cards;
}

void HandView::refresh() {
    HandCard* focusedCard = nullptr;
    for (HandCard* card : m_cards) {
        if (card != nullptr && card == QApplication::focusWidget()) {
            focusedCard = card;
        }
    }
    layoutCards();
    const std::vector<HandCard*> cards = shownCards();
    for (HandCard* card : cards) {
        card->raise();
    }
    HandCard* nearest = recoverFocus(focusedCard, cards);
    HandCard* stop = setTabStop(cards, nearest);
    focusOnTurn(stop, cards);
}

void HandView::layoutCards() {
    const PlayerHand& hand = m_state.hand();
    const Layout& layout = m_geometry.layout;
    const int count = hand.count();
    const qreal strip = count > 1 ? layout.handCard(1, count, false).left() -
                                        layout.handCard(0, count, false).left()
                                  : cardpictures::kCardWidth * layout.handScale;
    std::array<QRectF, 53> rects{};
    for (int slot = 1; slot <= PlayerHand::kSlots; ++slot) {
        HandCard* card = cardInSlot(slot);
        const int place = hand.placeOf(slot);
        const int number = hand.cards().at(slot);
        if (number == 0 || place < 0) {
            card->hide();
            continue;
        }
        HandCard::Look look;
        look.card = number;
        look.dimmed = !hand.mayPlay(slot);
        look.received = hand.received(slot);
        look.strip = strip / layout.handScale;
        look.markHeight = kFocusMarkHeight / layout.handScale;
        card->setLook(look, m_geometry.scale * layout.handScale);
        const QRectF logical = layout.handCard(place, count, hand.raised(slot));
        placeCard(card, m_geometry.toPixels(logical), place);
        rects[static_cast<std::size_t>(number)] = logical;
        setSpokenName(card, spokenName(slot, look));
        card->show();
    }
    m_cardRects = rects;
}

void HandView::placeCard(HandCard* card, const QRect& target, int place) {
    QPropertyAnimation*& move = m_moves[static_cast<std::size_t>(card->slot())];
    if (move != nullptr && move->state() == QAbstractAnimation::Running) {
        // On its way: it goes on to where the card stands now.
        card->resize(target.size());
        move->setEndValue(target.topLeft());
        return;
    }
    const auto arrival = m_arrivals.find(card->card());
    if (arrival == m_arrivals.end() || m_duration == 0) {
        card->setGeometry(target);
        return;
    }
    const Arrival from = arrival->second;
    m_arrivals.erase(arrival);
    if (move == nullptr) {
        move = new QPropertyAnimation(card, "pos", this);
        move->setEasingCurve(QEasingCurve::OutCubic);
    }
    const QPoint start = m_geometry.toPixels(QRectF(from.from, QSizeF(1, 1))).topLeft();
    card->setGeometry(QRect(start, target.size()));
    move->setStartValue(card->pos());
    move->setEndValue(target.topLeft());
    move->setDuration(m_duration + (from.staggered ? 15 * place : 0));
    move->start();
}

QString HandView::spokenName(int slot, const HandCard::Look& look) const {
    const PlayerHand& hand = m_state.hand();
    QString spoken = cardnames::cardName(look.card);
    if (hand.passingOpen()) {
        const auto& chosen = hand.passSelection();
        spoken += std::find(chosen.begin(), chosen.end(), slot) != chosen.end()
                      ? QStringLiteral(", chosen to pass")
                      : QString();
    } else if (hand.playing()) {
        spoken += look.dimmed ? QStringLiteral(", not playable") : QStringLiteral(", playable");
    }
    if (look.received) {
        spoken += QStringLiteral(", received");
    }
    return spoken;
}

HandCard* HandView::recoverFocus(HandCard* focusedCard, const std::vector<HandCard*>& cards) {
    // A card that left the hand hands its focus to its neighbour; the last
    // one to the table, so keys never stray into the chat line.
    if (focusedCard == nullptr || !focusedCard->isHidden()) {
        return nullptr;
    }
    if (cards.empty()) {
        m_board->setFocus(Qt::OtherFocusReason);
        return nullptr;
    }
    HandCard* nearest = cards.front();
    for (HandCard* card : cards) {
        if (card->x() <= focusedCard->x()) {
            nearest = card;
        }
    }
    nearest->setFocus(Qt::OtherFocusReason);
    return nearest;
}

HandCard* HandView::setTabStop(const std::vector<HandCard*>& cards, HandCard* nearest) {
    // One card of the hand is a tab stop; the arrows move between them.
    HandCard* stop = nullptr;
    for (HandCard* card : cards) {
        if (card->hasFocus() || (nearest != nullptr && card == nearest)) {
            stop = card;
        }
    }
    if (stop == nullptr && !cards.empty()) {
        stop = cards.front();
    }
    for (HandCard* card : m_cards) {
        if (card != nullptr) {
            card->setFocusPolicy(card == stop ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }
    return stop;
}

void HandView::focusOnTurn(HandCard* stop, const std::vector<HandCard*>& cards) {
    // My turn (once, when it comes) brings the focus to my first card I may
    // play, unless the player is in the chat line; the window need not
    // be the active one (a player at a shared table may be in another
    // window): it finds the focus there when it comes back. Otherwise the
    // focus is never taken from where the player put it; only a focus lost
    // with its card (played, passed) comes back to the hand.
    const bool turnCame = std::exchange(m_turnCame, false);
    const PlayerHand& hand = m_state.hand();
    if (!m_state.game().myTurn() || stop == nullptr) {
        return;
    }
    QWidget* now = m_board->window()->focusWidget();
    // A line the player works in (the chat) keeps every key.
    const bool typing = playerInLine(now);
    if (turnCame) {
        const auto playable = std::find_if(
            cards.begin(), cards.end(), [&](HandCard* card) { return hand.mayPlay(card->slot()); });
        if (playable != cards.end()) {
            setTabStop(cards, *playable);
            if (!typing) {
                (*playable)->setFocus(Qt::OtherFocusReason);
            }
            return;
        }
    }
    if (now == nullptr || now == m_board) {
        stop->setFocus(Qt::OtherFocusReason);
    }
}

void HandView::focusHand() {
    const std::vector<HandCard*> cards = shownCards();
    for (HandCard* card : cards) {
        if (card->focusPolicy() == Qt::StrongFocus) {
            card->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    if (!cards.empty()) {
        cards.front()->setFocus(Qt::TabFocusReason);
    } else {
        m_board->setFocus(Qt::OtherFocusReason);
    }
}

void HandView::focusSlot(int slot) {
    for (HandCard* card : shownCards()) {
        if (card->slot() == slot) {
            card->setFocus(Qt::OtherFocusReason);
        }
    }
}

void HandView::cardPressed(int slot, Qt::MouseButton button) {
    // The hand is always shown sorted, so a right click has nothing to do.
    if (button != Qt::LeftButton) {
        return;
    }
    if (m_state.game().trickTaken() && !m_state.game().myTurn()) {
        // A click anywhere on the table sweeps a taken trick.
        emit continueRequested();
        return;
    }
    m_state.hand().choose(slot);
}

void HandView::cardKey(int slot, int key) {
    const std::vector<HandCard*> cards = shownCards();
    const auto here = std::find(cards.begin(), cards.end(), cardInSlot(slot));
    if (here == cards.end()) {
        return;
    }
    const auto at = static_cast<std::size_t>(here - cards.begin());
    HandCard* target = nullptr;
    switch (key) {
    case Qt::Key_Left:
        target = cards[at == 0 ? 0 : at - 1];
        break;
    case Qt::Key_Right:
        target = cards[std::min(at + 1, cards.size() - 1)];
        break;
    case Qt::Key_Home:
        target = cards.front();
        break;
    case Qt::Key_End:
        target = cards.back();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_state.game().trickTaken() && !m_state.game().myTurn()) {
            // The taken trick goes; the card waits for my turn.
            emit continueRequested();
            return;
        }
        if (key == Qt::Key_Space) {
            m_state.hand().choose(slot);
            return;
        }
        // Enter passes once three cards are chosen.
        if (m_state.hand().passingOpen() && m_state.hand().passButtonShown()) {
            m_state.hand().pass();
        } else {
            m_state.hand().choose(slot);
        }
        // The model's change redraws the hand.
        return;
    default:
        return;
    }
    // An arrow moves the focus and the tab stop with it; nothing else changed.
    target->setFocus(Qt::TabFocusReason);
    setTabStop(cards, target);
}
