#pragma once

#include "gamerecords.h"
#include "sidewindow.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <array>
#include <functional>
#include <vector>

class QChart;
class QChartView;

// Game > Statistics: the player's record against each computer level and
// set of house rules, a chart of their points per hand over their last
// games with a moving average, and the game in progress round by round,
// its scores as a table with their chart beside it.
class StatisticsWindow : public SideWindow {
    Q_OBJECT
public:
    // The moving average runs over this many games.
    static constexpr int kAverageOver = 5;
    // The chart of points per hand shows this many games at most.
    static constexpr int kGamesCharted = 50;

    explicit StatisticsWindow(QWidget* parent = nullptr);

    // The records file: read now (a sentence when it had to be set aside).
    QString loadFile(const QString& path);
    GameRecords& records() { return m_records; }
    // A finished game is recorded and kept; false with the reason when the
    // file could not be written.
    bool addGame(const GameRecord& game, QString* error = nullptr);

    // The game in progress: the seats' names and their scores after each
    // round so far.
    struct GameSoFar {
        std::array<QString, GameRecord::kSeats + 1> names;
        std::vector<std::array<int, GameRecord::kSeats + 1>> scores;
    };
    void setGameSoFar(const GameSoFar& game);

    // Asks a Yes/No question (the window's own box unless replaced); picks
    // the file to export to (a file dialog unless replaced).
    std::function<bool(const QString&)> confirm;
    std::function<QString()> exportPath;

    QTabWidget* tabs = nullptr;
    QTableWidget* totalsTable = nullptr;
    QTableWidget* roundsTable = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* resetButton = nullptr;
    QChartView* handsChart = nullptr;
    QChartView* gameChart = nullptr;

    // Writes the records as CSV; a status for the player.
    QString exportTo(const QString& path);
    // Asks, then forgets every game.
    void resetRecords();

private:
    void refresh();
    void refreshGame();

    GameRecords m_records;
    GameSoFar m_game;
};
