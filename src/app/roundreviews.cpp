/*
 * Shows the finished rounds of the game this copy hosts in the review window and starts a practice
 * replay of one of them. It works only once setServer has given it a TableServer, whose game
 * course supplies the round records; without one, show and replay answer with a status line
 * instead. setWindow links the window's replay request back to replay. setServer also gives the
 * deal checker a source of all four hands of each round.
 */
#include "roundreviews.h"

#include "protocol.h"
#include "reviewwindow.h"
#include "tableserver.h"
#include "tablestate.h"

#include <QMessageBox>

RoundReviews::RoundReviews(TableState& state, QWidget* parent) : QObject(parent), m_state(state) {
    // The default question is parented to the review window and has No as its default button.
    confirmEnd = [this] {
        return QMessageBox::question(m_window, QStringLiteral("Replay This Deal"),
                                     QStringLiteral("Play this deal again? The game in progress "
                                                    "ends."),
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
}

void RoundReviews::setWindow(ReviewWindow* window) {
    m_window = window;
    if (m_window != nullptr) {
        // The window's Replay request lands in replay, which checks again whether a replay is
        // allowed.
        m_window->onReplay = [this](const hearts::RoundRecord& record) { replay(record); };
    }
}

void RoundReviews::setServer(TableServer* server) {
    m_server = server;
    if (m_server == nullptr) {
        return;
    }
    // Where this copy hosts, it knows every hand: all four are checked
    // against the secret (those of the game just ended, or of the one
    // before when another has begun since).
    m_state.game().deals().setMoreHands([this] {
        // Runs whenever the checker asks for hands, so m_server is tested then; a server cleared
        // since gives an empty list.
        std::vector<DealCheck::Dealt> hands;
        if (m_server == nullptr) {
            return hands;
        }
        const GameCourse& course = m_server->game().course();
        const auto& records =
            course.gameStarted() ? course.lastGameRecords() : course.roundRecords();
        for (const hearts::RoundRecord& record : records) {
            const hearts::Round dealt = hearts::roundAtDeal(record);
            // Seats run 1 to kSeats, one entry per seat per round: with four seats, three records
            // give twelve entries.
            for (int seat = 1; seat <= hearts::kSeats; ++seat) {
                hands.push_back(
                    {record.roundNumber, seat, dealt.hands[static_cast<std::size_t>(seat)].held()});
            }
        }
        return hands;
    });
}

void RoundReviews::show(int round) {
    if (m_window == nullptr) {
        return;
    }
    if (m_server == nullptr) {
        emit statusLine(QString::fromStdString(protocol::statusLine(
            "Rounds are reviewed in games this copy hosts: a solo game, or a table you host.")));
        return;
    }
    const GameCourse& course = m_server->game().course();
    std::vector<ReviewWindow::ReviewedRound> rounds;
    // Only rounds that are over: a round in play keeps its hands hidden.
    for (const hearts::RoundRecord& record : course.lastGameRecords()) {
        if (record.complete()) {
            rounds.push_back(
                {QStringLiteral("Last game, round %1").arg(record.roundNumber), record});
        }
    }
    // The count of last-game rounds, so this game's round k sits at index lastGame + k.
    const std::size_t lastGame = rounds.size();
    for (const hearts::RoundRecord& record : course.roundRecords()) {
        if (record.complete()) {
            rounds.push_back({QStringLiteral("Round %1").arg(record.roundNumber), record});
        }
    }
    if (rounds.empty()) {
        emit statusLine(QString::fromStdString(protocol::statusLine(
            "No round has been played to its end yet: there is none to review.")));
        return;
    }
    // A seat outside 1 to 4, as when only watching, shows the rounds from seat 1.
    const int mySeat = m_state.people().mySeat() >= 1 && m_state.people().mySeat() <= 4
                           ? m_state.people().mySeat()
                           : 1;
    m_window->setRounds(rounds, mySeat);
    // With 3 finished last-game rounds and 2 of this game, show(1) picks index 4, show(-1) also 4,
    // and show(5) would give 8, cut down to 4 below.
    const int chosen =
        round < 0 ? static_cast<int>(rounds.size()) - 1 : static_cast<int>(lastGame) + round;
    m_window->showRound(std::min(chosen, static_cast<int>(rounds.size()) - 1));
    emit shown(m_window);
}

void RoundReviews::replay(const hearts::RoundRecord& record) {
    // A replay needs this copy's server, a solo game and a take-back on offer; all three must
    // hold.
    if (m_server == nullptr || !solo() || !m_server->game().takeBackOffered()) {
        emit statusLine(QString::fromStdString(protocol::statusLine(
            "A deal is played again in a solo game, with nobody else at the table.")));
        return;
    }
    const GameCourse& course = m_server->game().course();
    // The player is asked only when a game has begun; declining leaves everything as it was.
    if (course.gameStarted() && !confirmEnd()) {
        return;
    }
    // A course without a positive target score replays to 100.
    const int playTo = course.playTo() > 0 ? course.playTo() : 100;
    m_server->replayDeal(m_state.people().playerName(), playTo, record);
    // The host says so at the table, after the game it replaces has ended.
    if (m_window != nullptr) {
        m_window->hide();
    }
}
