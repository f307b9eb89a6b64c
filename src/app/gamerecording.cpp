/*
 * Turns a game into the statistics window's data. finishedGame copies the host's course into a
 * GameRecord: its times, computer level, rules, rounds, final scores, undos and claims. It also
 * counts moons and queens per seat over the round results. Each soFar gives the running totals
 * after every round, either summed from the host's round points or taken as GameInPlay already
 * recorded them.
 */
#include "gamerecording.h"

#include "gameinplay.h"
#include "hostgame.h"
#include "houserules.h"

namespace gamerecording {

namespace {

// Looks only at seats 2 to kSeats. If they all share one level, its title is returned; any
// difference gives "Mixed".
QString levelOf(const ComputerSeats::Levels& levels) {
    const hearts::Level first = levels[2];
    for (int seat = 3; seat <= GameRecord::kSeats; ++seat) {
        if (levels[static_cast<std::size_t>(seat)] != first) {
            return QStringLiteral("Mixed");
        }
    }
    return QString::fromLatin1(hearts::levelTitle(first));
}

} // namespace

GameRecord finishedGame(const HostGame& game, const Names& names, qint64 finishedAt) {
    const GameCourse& course = game.course();
    GameRecord record;
    record.startedAt = course.startedAt();
    record.finishedAt = finishedAt;
    record.level = levelOf(game.computers().levels());
    record.rules = QString::fromStdString(hearts::houseRulesCode(course.houseRules()));
    record.safeFirstTrick = course.safeFirstTrick();
    record.playTo = course.playTo();
    record.rounds = static_cast<int>(course.roundResults().size());
    record.mySeat = 1;
    record.names = names;
    for (int seat = 1; seat <= GameRecord::kSeats; ++seat) {
        record.scores[static_cast<std::size_t>(seat)] = course.score(seat);
    }
    for (const RoundResult& round : course.roundResults()) {
        // A moon or queenTaker of 0 means nobody; any other value is the seat whose count is
        // raised.
        if (round.moon != 0) {
            ++record.moons[static_cast<std::size_t>(round.moon)];
        }
        if (round.queenTaker != 0) {
            ++record.queens[static_cast<std::size_t>(round.queenTaker)];
        }
    }
    record.undos = course.undos();
    record.claims = course.claims();
    return record;
}

StatisticsWindow::GameSoFar soFar(const HostGame& game, const Names& names) {
    StatisticsWindow::GameSoFar result;
    result.names = names;
    // Running sums per seat. For example, a seat's points of 5 and then 8 push 5, then 13.
    std::array<int, GameRecord::kSeats + 1> totals{};
    for (const RoundResult& round : game.course().roundResults()) {
        for (int seat = 1; seat <= GameRecord::kSeats; ++seat) {
            totals[static_cast<std::size_t>(seat)] += round.points[static_cast<std::size_t>(seat)];
        }
        result.scores.push_back(totals);
    }
    return result;
}

StatisticsWindow::GameSoFar soFar(const GameInPlay& game, const Names& names) {
    StatisticsWindow::GameSoFar result;
    result.names = names;
    for (const GameInPlay::RoundRecord& round : game.rounds()) {
        result.scores.push_back(round.totals);
    }
    return result;
}

} // namespace gamerecording
