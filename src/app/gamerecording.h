#pragma once

#include "statisticswindow.h"

class GameInPlay;
class HostGame;

// The statistics' view of a game, from the host's own state (a solo game:
// every round, the levels, undos and claims, kept through a resume) or,
// at another's table, from what this table was told.
namespace gamerecording {

using Names = std::array<QString, GameRecord::kSeats + 1>;

// The game just finished at this copy's own host, the player at seat 1.
GameRecord finishedGame(const HostGame& game, const Names& names, qint64 finishedAt);
// The scores after each round of the game in progress.
StatisticsWindow::GameSoFar soFar(const HostGame& game, const Names& names);
StatisticsWindow::GameSoFar soFar(const GameInPlay& game, const Names& names);

} // namespace gamerecording
