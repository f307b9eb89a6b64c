#pragma once

#include <QObject>

#include <functional>

class ReviewWindow;
class TableServer;
class TableState;
class QWidget;

namespace hearts {
struct RoundRecord;
}

// Game > Review Round and the score sheet's rounds: the rounds this copy's
// own host played (this game's and the last one's, every card of them) put
// before the review window; Replay This Deal started on that host as a
// practice game. A solo game's deals are checked with all four hands.
class RoundReviews : public QObject {
    Q_OBJECT
public:
    RoundReviews(TableState& state, QWidget* parent);
    void setWindow(ReviewWindow* window);
    void setServer(TableServer* server);
    // Whether this copy plays its own solo game now.
    std::function<bool()> solo = [] { return false; };
    // Shows a round of this game (its index from 0), or the last one
    // played (-1); a status line says why when there is none.
    void show(int round);
    // Starts a practice game with a round's deal, after asking whether the
    // game in progress may end (`confirmEnd`, a question to the player).
    void replay(const hearts::RoundRecord& record);
    std::function<bool()> confirmEnd;

signals:
    void statusLine(const QString& line);
    void shown(QWidget* window);

private:
    ReviewWindow* m_window = nullptr;
    TableState& m_state;
    TableServer* m_server = nullptr;
};
