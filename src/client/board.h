#pragma once

#include "boardgeometry.h"
#include "boardlayout.h"
#include "flightplan.h"
#include "handview.h"
#include "tablemotion.h"
#include "tabletheme.h"

#include <QWidget>

#include <array>

class Announcer;
class PictureButton;
class SeatItem;
class TableState;
struct TableMove;

// The card table, drawn from the table's model at any size: everything
// keeps its place in logical units (boardlayout: 474 high, as wide as the
// room it is given) and is drawn at the pixel size it takes on screen, so
// the table stays crisp when it grows. Seats, the buttons and my hand (its
// own view) are child widgets that take the mouse, the keyboard focus and a
// screen reader's questions; the rest (the trick, the opponents' hands, the
// marks of the round, the labels, the cards in flight) is painted here.
class Board : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = boardlayout::kHeight;

    explicit Board(TableState& state, QWidget* parent = nullptr);

    // The table at a scale (pixels a logical unit), `width` logical units
    // wide (at least boardlayout::kTableWidth).
    void setScale(qreal scale, int width = boardlayout::kTableWidth);
    // The card table or the classic one, in its colours.
    void setStyle(boardlayout::Style style, const TableTheme& theme);
    const TableTheme& theme() const { return m_theme; }
    const boardlayout::Layout& layout() const { return m_geometry.layout; }
    qreal scale() const { return m_geometry.scale; }
    QRect toPixels(const QRectF& logical) const { return m_geometry.toPixels(logical); }
    QPointF toLogical(const QPointF& pixels) const { return pixels / m_geometry.scale; }

    // Draws the model anew.
    void refresh();
    // Cards moved at the table: they fly from where they were.
    void show(const TableMove& move);
    // My turn to play came: the hand takes the focus at the next refresh.
    void myTurnCame() { m_hand.myTurnCame(); }

    HandView& hand() { return m_hand; }
    const HandView& hand() const { return m_hand; }
    // Puts the keyboard focus on the hand (the chosen card or the first).
    void focusHand() { m_hand.focusHand(); }
    // What a player follows on the table, in this widget's pixels: each
    // seat's name and counts, the opponents' cards, the trick, the hand
    // and the status line. A side window is best kept off them.
    std::vector<QRect> gameAreas() const;
    // Where the player plays: the trick and my hand. A side window that must
    // lie over the table keeps off these above all.
    std::vector<QRect> playAreas() const;
    SeatItem* seatAt(int position) const { return m_seatItems[static_cast<std::size_t>(position)]; }
    // How long a card takes to move, in ms; 0: nothing moves.
    void setMotionDuration(int ms);
    const TableMotion& motion() const { return m_motion; }

    // Reads the table aloud: the trick, or the seat at a display position
    // (1 mine, 2 left, 3 across, 4 right).
    void readTrick();
    void readSeat(int position);

    // Says a sentence to a screen reader. The sentences take turns over a
    // few notifications, so that a reader that comes to one late still
    // reads the sentence it was told of, not a later one.
    void announce(const QString& text);
    static constexpr int kAnnouncers = 8;
    const std::array<Announcer*, kAnnouncers>& announcers() const { return m_announcers; }
    PictureButton* startButton() const { return m_startButton; }
    PictureButton* passButton() const { return m_passButton; }
    PictureButton* continueButton() const { return m_continueButton; }
    // Where the leader's tag stands on its trick card at a display position.
    static QRectF ledTag(int position, QPoint card);
    // Whether the round's end waits for Continue (a solo game's pace).
    void setRoundHeld(bool held);

signals:
    void logoClicked();
    // A right click on the seat name at a display position.
    void seatPopupRequested(int position, const QPoint& globalPos);
    // The player asked the game on: a click or a key on a taken trick, or
    // Continue at a round's end.
    void continueRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int seatAtPosition(int position) const;
    void layoutChildren();
    void paintLabels(QPainter& p);
    void paintOpponentHands(QPainter& p, qreal ratio);
    void paintMarks(QPainter& p, qreal ratio);
    void paintTrick(QPainter& p, qreal ratio);
    // The trick's cards by display position, as the model holds them now.
    std::array<int, 5> trickByPosition() const;
    // Where a card stands at a place of the table, in table units.
    QPointF pointOf(const flightplan::Spot& spot, int card) const;
    // Where an opponent's top card (the last drawn) stands now.
    QPointF fanTop(int position) const;
    void paintLedTag(QPainter& p, int position, QPoint card);

    TableState& m_state;
    BoardGeometry m_geometry;
    std::array<SeatItem*, 5> m_seatItems{}; // [1..4] by display position
    HandView m_hand;
    std::array<Announcer*, kAnnouncers> m_announcers{};
    PictureButton* m_startButton = nullptr;
    PictureButton* m_passButton = nullptr;
    PictureButton* m_continueButton = nullptr;
    boardlayout::Style m_style = boardlayout::Style::Classic;
    TableTheme m_theme = TableTheme::classic();
    bool m_roundHeld = false;
    TableMotion m_motion;
    std::size_t m_nextAnnouncer = 0;
};
