/*
 * Checks how a TableMove becomes card flights, each a card with a start spot, an end spot and two
 * flags, and how the model reports moves as host lines come in. flightplan::plan gets hand-built
 * moves with a SeatMap fixed to seat 2 and one left unfixed for a watcher, and its flight lists
 * are compared whole. The last test runs a round's lines through the TableModel fixture and turns
 * each recorded move into text to compare.
 */
#include "flightplan.h"
#include "tablemodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using flightplan::Flight;
using flightplan::Place;
using flightplan::Spot;

namespace {

// The trick array is read by seat, 1 to 4, with element 0 unused; it defaults to all zeros, and a
// seat's 0 makes no flight.
TableMove moveOf(TableMove::Kind kind, int seat, int direction, std::vector<int> cards,
                 std::array<int, 5> trick = {}) {
    TableMove move;
    move.kind = kind;
    move.seat = seat;
    move.direction = direction;
    move.cards = std::move(cards);
    move.trick = trick;
    return move;
}

// Names every kind; "?" is reached only by a value outside the enum.
std::string kindName(TableMove::Kind kind) {
    switch (kind) {
    case TableMove::Kind::Reset:
        return "reset";
    case TableMove::Kind::Dealt:
        return "dealt";
    case TableMove::Kind::Passed:
        return "passed";
    case TableMove::Kind::Received:
        return "received";
    case TableMove::Kind::Played:
        return "played";
    case TableMove::Kind::Swept:
        return "swept";
    }
    return "?";
}

} // namespace

TEST(FlightPlan, EachMoveFliesFromWhereItsCardsWereToWhereTheyGo) {
    // I sit in seat 2: seat 3 is drawn on my left (2), 4 across (3), 1 on
    // my right (4).
    SeatMap seats;
    // Fixed at 2, seat s is drawn at position (s - 2) mod 4 + 1: seat 3 at 2, seat 4 at 3, seat 1
    // at 4.
    seats.fix(2);
    using K = TableMove::Kind;
    const Spot hand{Place::HandCard, 1};
    const Spot middle{Place::Middle, 0};
    // The first flag marks the fading flights, a pass or a sweep; the second the ones that go one
    // after another, a deal.
    struct Case {
        const char* what;
        TableMove move;
        std::vector<Flight> flights;
    };
    // Worked sweep: taker seat 1 sits at position 4, so its pile is Pile 4; seat 3's card 12
    // leaves Trick 2, seat 4's 13 Trick 3 and seat 1's 10 Trick 4, while seat 2's 0 makes no
    // flight.
    const std::vector<Case> cases = {
        {"a new round: nothing flies", moveOf(K::Reset, 0, 0, {}), {}},
        {"a deal: from the middle, one after another",
         moveOf(K::Dealt, 0, 0, {5, 9}),
         {{5, middle, hand, false, true}, {9, middle, hand, false, true}}},
        {"passed left: to the fan on my left, fading",
         moveOf(K::Passed, 0, 1, {1, 2, 3}),
         {{1, hand, {Place::Fan, 2}, true, false},
          {2, hand, {Place::Fan, 2}, true, false},
          {3, hand, {Place::Fan, 2}, true, false}}},
        {"passed right", moveOf(K::Passed, 0, 2, {7}), {{7, hand, {Place::Fan, 4}, true, false}}},
        {"passed across", moveOf(K::Passed, 0, 3, {7}), {{7, hand, {Place::Fan, 3}, true, false}}},
        {"a pass without a direction shows nothing", moveOf(K::Passed, 0, 0, {7}), {}},
        {"received from a pass left: from the right",
         moveOf(K::Received, 0, 1, {40}),
         {{40, {Place::Fan, 4}, hand, false, false}}},
        {"received from a pass right: from the left",
         moveOf(K::Received, 0, 2, {40}),
         {{40, {Place::Fan, 2}, hand, false, false}}},
        {"received from across",
         moveOf(K::Received, 0, 3, {40}),
         {{40, {Place::Fan, 3}, hand, false, false}}},
        {"my own card: from my hand to my place of the trick",
         moveOf(K::Played, 2, 0, {14}),
         {{14, hand, {Place::Trick, 1}, false, false}}},
        {"an opponent's card: from the top of its fan",
         moveOf(K::Played, 4, 0, {27}),
         {{27, {Place::Fan, 3}, {Place::Trick, 3}, false, false}}},
        {"a card of no seat flies nowhere", moveOf(K::Played, 0, 0, {27}), {}},
        {"a trick swept: every card to its taker's pile, fading",
         moveOf(K::Swept, 1, 0, {}, {0, 10, 0, 12, 13}),
         {{12, {Place::Trick, 2}, {Place::Pile, 4}, true, false},
          {13, {Place::Trick, 3}, {Place::Pile, 4}, true, false},
          {10, {Place::Trick, 4}, {Place::Pile, 4}, true, false}}},
        {"a trick without a taker stays", moveOf(K::Swept, 0, 0, {}, {0, 10, 11, 12, 13}), {}},
    };
    // Lists compare whole and in order, so a sweep must list its cards by trick position, not by
    // seat.
    for (const Case& c : cases) {
        EXPECT_EQ(flightplan::plan(c.move, seats), c.flights) << c.what;
    }
}

TEST(FlightPlan, AWatcherSeesSeatsAtTheirOwnPositions) {
    // Unfixed, seat 1 still flies from a hand card, and seat 3 from its fan at position 3.
    const SeatMap watcher; // not fixed: seat s at position s
    TableMove played = moveOf(TableMove::Kind::Played, 1, 0, {8});
    EXPECT_EQ(flightplan::plan(played, watcher),
              (std::vector<Flight>{{8, {Place::HandCard, 1}, {Place::Trick, 1}, false, false}}));
    played.seat = 3;
    EXPECT_EQ(flightplan::plan(played, watcher),
              (std::vector<Flight>{{8, {Place::Fan, 3}, {Place::Trick, 3}, false, false}}));
}

using TableMoves = TableModel;

TEST_F(TableMoves, TheModelTellsWhatMovedAsTheHostSaysIt) {
    struct Step {
        std::vector<std::string> lines;
        // kind, seat, direction, cards
        std::vector<std::string> moves;
    };
    // A swept move adds the trick's cards for seats 1 to 4 after its own card list.
    const auto described = [](const TableMove& move) {
        std::string text = kindName(move.kind) + " seat " + std::to_string(move.seat) + " dir " +
                           std::to_string(move.direction) + ":";
        for (int card : move.cards) {
            text += " " + std::to_string(card);
        }
        if (move.kind == TableMove::Kind::Swept) {
            text += " trick";
            for (int seat = 1; seat <= 4; ++seat) {
                text += " " + std::to_string(move.trick[static_cast<std::size_t>(seat)]);
            }
        }
        return text;
    };
    arrive(1);
    // Worked step: the pass asks direction 2, so taking slots 11, 12 and 13, dealt cards 41, 42
    // and 52, is a pass in direction 2; those slots refilled with 5, 6 and 7 are received the same
    // way. The pass request and the trick taken report no move.
    const std::vector<Step> steps = {
        {{"CMD_startround+1+"}, {"reset seat 0 dir 0:"}},
        {{"CMD_mycards+1+1+1+2+2+3+3+4+14+5+15+6+16+7+27+8+28+9+29+10+40+11+41+12+42+13+52"},
         {"dealt seat 0 dir 0: 1 2 3 14 15 16 27 28 29 40 41 42 52"}},
        {{"CMD_passcards+1+2+"}, {}},
        {{"CMD_passedcards+1+11+12+13+"}, {"passed seat 0 dir 2: 41 42 52"}},
        {{"CMD_mycards+1+11+5+12+6+13+7"}, {"received seat 0 dir 2: 5 6 7"}},
        {{"CMD_nextplayer+1+0+", "CMD_heplayed+1+1+12+", "CMD_heusecard+1+1+"},
         {"played seat 1 dir 0: 1"}},
        {{"CMD_heplayed+2+4+12+", "CMD_heplayed+3+13+12+", "CMD_heplayed+4+26+12+"},
         {"played seat 2 dir 0: 4", "played seat 3 dir 0: 13", "played seat 4 dir 0: 26"}},
        // The trick lies there until the next lead sweeps it to its taker.
        {{"CMD_tooktrick+4+1+"}, {}},
        {{"CMD_nextplayer+4+0+"}, {"swept seat 4 dir 0: trick 1 4 13 26"}},
    };
    for (const Step& step : steps) {
        // Cleared for each step, so a step is compared only with the moves its own lines made.
        events.moves.clear();
        for (const std::string& line : step.lines) {
            host(line);
        }
        std::vector<std::string> said;
        for (const TableMove& move : events.moves) {
            said.push_back(described(move));
        }
        EXPECT_EQ(said, step.moves) << step.lines.front();
    }
}
