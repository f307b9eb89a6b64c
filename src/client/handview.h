#pragma once

#include "boardgeometry.h"
#include "handcard.h"

#include <QObject>
#include <QPointF>
#include <QRectF>

#include <array>
#include <map>
#include <vector>

class QPropertyAnimation;
class QWidget;
class TableState;

// My hand on the table: a card widget per slot, laid out from the model's
// places and raised as the model says, the keyboard's one tab stop among
// them and the arrows between them, the focus on my turn, and the cards
// that arrive (dealt, received) moving to their places. Its cards are
// children of the board; input goes to the model.
class HandView : public QObject {
    Q_OBJECT
public:
    HandView(TableState& state, const BoardGeometry& geometry, QWidget* board);

    // The hand after a change of the model: where each card stands and how
    // it looks and is spoken, where the focus goes when its card left, the
    // tab stop, and the focus on the player's turn.
    void refresh();
    // How long a card takes to move, in ms; 0: nothing moves.
    void setMotionDuration(int ms);
    // Whether a card of the hand is on its way to its place.
    bool moving() const;
    // A card that comes into the hand from a point of the table (table
    // units); staggered, each card of a deal a moment after the one before.
    void expectArrival(int card, QPointF from, bool staggered);
    // Where a card of the hand stands as last laid out, in table units;
    // empty when it is not in the hand.
    QRectF cardRect(int card) const;

    // My turn to play came: the next refresh brings the focus to my first
    // card I may play.
    void myTurnCame() { m_turnCame = true; }
    // Puts the keyboard focus on the hand (the tab stop, or the first card).
    void focusHand();
    // The keyboard focus to the card of a slot of my hand, when it is shown.
    void focusSlot(int slot);
    HandCard* cardInSlot(int slot) const;
    // Hand cards in place order, as shown.
    std::vector<HandCard*> shownCards() const;

signals:
    // Space or Enter while a taken trick lies on the table: sweep it.
    void continueRequested();

private:
    struct Arrival {
        QPointF from;
        bool staggered = false;
    };
    void layoutCards();
    void placeCard(HandCard* card, const QRect& target, int place);
    QString spokenName(int slot, const HandCard::Look& look) const;
    HandCard* recoverFocus(HandCard* focusedCard, const std::vector<HandCard*>& cards);
    HandCard* setTabStop(const std::vector<HandCard*>& cards, HandCard* nearest);
    void focusOnTurn(HandCard* stop, const std::vector<HandCard*>& cards);
    void cardPressed(int slot, Qt::MouseButton button);
    void cardKey(int slot, int key);

    TableState& m_state;
    const BoardGeometry& m_geometry;
    QWidget* m_board;
    std::array<HandCard*, 14> m_cards{};           // [1..13] by slot
    std::array<QPropertyAnimation*, 14> m_moves{}; // [1..13] by slot
    std::array<QRectF, 53> m_cardRects{};          // by card, as last laid out
    std::map<int, Arrival> m_arrivals;             // by card
    int m_duration = 0;
    bool m_turnCame = false;
};
