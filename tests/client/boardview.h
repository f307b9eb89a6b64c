/*
 * A gtest fixture that shows a Board over a TableState in a real window and feeds the state host
 * lines written in the test. SetUp wires the recorded events to the board, so each change the
 * state reports redraws it, each move is shown and my turn calls myTurnCame; deal then seats me at
 * seat 1 with a chosen hand and empties the sent list, so a test sees only what its own steps
 * send.
 */
#pragma once

#include "board.h"
#include "handcard.h"
#include "recordedevents.h"
#include "tablestate.h"

#include "cardtext.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

// The table drawn from its model in a real window (offscreen), fed host
// lines by hand.
class BoardView : public ::testing::Test {
protected:
    void SetUp() override {
        state.people().setPlayerName("Me");
        // The callbacks read board only when they fire, so wiring them before the board exists
        // holds as long as nothing fires until it is made.
        events.onChange = [this] { board->refresh(); };
        events.onMove = [this](const TableMove& move) { board->show(move); };
        events.onTurn = [this] { board->myTurnCame(); };
        state.setEvents(&events);
        board = new Board(state, &window);
        window.resize(1600, 1000);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Activated so that QApplication::focusWidget in keys finds a widget to press keys on.
        window.activateWindow();
    }

    void host(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines) {
            state.apply(line);
        }
    }
    // My seat 1 with these cards in slots 1..13.
    void deal(const std::string& cardsInSlots) {
        host({"CMD_sendlogininfo+1", "CMD_newplayerinfo+1+Me", "CMD_startgame+Me+100+0+",
              "CMD_startround+1+"});
        std::string message = "CMD_mycards+1";
        const auto dealt = ::hand(cardsInSlots);
        for (std::size_t i = 0; i < dealt.size(); ++i) {
            message += "+" + std::to_string(i + 1) + "+" + std::to_string(dealt[i]);
        }
        host({message});
        sent.clear();
    }
    HandCard* cardAtPlace(int place) {
        // Places are counted from 0 in shown order; places() gives the slot shown there, and the
        // board's hand gives that slot's card.
        return board->hand().cardInSlot(state.hand().places()[static_cast<std::size_t>(place)]);
    }
    // Presses keys on whatever has the keyboard focus.
    void keys(std::initializer_list<Qt::Key> pressed) {
        for (Qt::Key key : pressed) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, key);
        }
    }

    RecordedEvents events;
    TableState state;
    QWidget window;
    Board* board = nullptr;
    std::vector<std::string>& sent = events.sent;
};
