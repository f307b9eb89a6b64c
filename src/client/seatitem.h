#pragma once

#include "boardlayout.h"
#include "tabletheme.h"

#include <QString>
#include <QWidget>

// The part of the table that names a seat at one display position: its
// name, tricks and score, with the eyes of a watching player and the arrow
// of the seat to play. A right click asks for the seat popup.
class SeatItem : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString name;
        int tricks = 0;
        int score = 0;
        bool watching = false;
        bool toPlay = false;
        // The points taken this round, and whether they hold the queen.
        int roundPoints = 0;
        bool queen = false;
        // Won the game, shot the moon: badges on the card table's plate.
        bool winner = false;
        bool moon = false;
        // The seat's connection is not answering: what the table says of it.
        QString quiet;
        bool operator==(const Look&) const = default;
    };

    // The layout is the board's: it outlives the item.
    SeatItem(int position, const boardlayout::Layout& layout, QWidget* parent);
    int position() const { return m_position; }
    const Look& look() const { return m_look; }
    void setLook(const Look& look, qreal scale);
    void setTheme(const TableTheme& theme);

signals:
    void popupRequested(int position, const QPoint& globalPos);

protected:
    void paintPlate(QPainter& p);
    // A band across the seat while its player's connection is quiet.
    void paintQuiet(QPainter& p);
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int m_position;
    const boardlayout::Layout& m_layout;
    Look m_look;
    TableTheme m_theme = TableTheme::classic();
    qreal m_scale = 1.0;
};
