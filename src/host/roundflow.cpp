// A game from its start to its winner: rounds, the deal, passing, the lead
// of the two of clubs, the turn order, scoring and the pauses between.
#include "gamecourse.h"

#include "claim.h"
#include "computerseats.h"
#include "protocol.h"
#include "random.h"
#include "tablesessions.h"
#include "wiremessage.h"

#include <algorithm>

using hearts::Phase;

GameCourse::GameCourse(HostEvents& events, TableSessions& sessions, ComputerSeats& computers)
    : m_events(events), m_sessions(sessions), m_computers(computers) {}

// Phase::None gives an empty string.
const char* GameCourse::phase() const {
    switch (m_round.phase) {
    case Phase::Pass:
        return "pass";
    case Phase::Play:
        return "play";
    case Phase::None:
        break;
    }
    return "";
}

// Only a change is announced, so calling again with the same value sends nothing.
void GameCourse::setHintsAllowed(bool allowed) {
    if (allowed == m_hintsAllowed) {
        return;
    }
    m_hintsAllowed = allowed;
    m_sessions.sendAll([&] { return protocol::build(protocol::Command::Hints, allowed ? 1 : 0); });
}

// The timer keeps its interval and carries the reason as its tag; pauseTimerExpired counts
// m_pauseTicks down and acts on the tag.
void GameCourse::startPause(Pause reason, int ticks) {
    m_pauseTicks = ticks;
    m_pauseTimer = {true, m_pauseTimer.intervalMs, reason};
    m_events.timerChanged(HostEvents::Timer::Pause);
}

void GameCourse::stopPause() {
    m_pauseTimer.enabled = false;
    m_events.timerChanged(HostEvents::Timer::Pause);
}

// A hold comes first: its ticks count down and it is released on the tick that finds 1, while the
// pause's own ticks wait. Otherwise the pause ends when m_pauseTicks falls below 1, so
// startPause(NextRound, 10) starts the next round on the tenth expiry.
void GameCourse::pauseTimerExpired() {
    if (held()) {
        if (m_holdTicks == 1) {
            releaseHold();
        } else {
            --m_holdTicks;
        }
        return;
    }
    --m_pauseTicks;
    if (m_pauseTicks >= 1) {
        return;
    }
    stopPause();
    switch (m_pauseTimer.tag) {
    case Pause::NextRound:
        startRound();
        break;
    case Pause::NextTrick:
        startTrick();
        break;
    case Pause::AfterQueen:
        advanceTurn();
        break;
    case Pause::Held:
    case Pause::None:
        break;
    }
}

// Ends a running pause at once by zeroing its ticks, so the decrement in pauseTimerExpired gives
// -1; nothing happens while a hold is on.
void GameCourse::finishPause() {
    if (!m_pauseTimer.enabled || held()) {
        return;
    }
    m_pauseTicks = 0;
    pauseTimerExpired();
}

void GameCourse::startGame(const std::string& starter, int playTo, bool safeFirstTrick,
                           const hearts::HouseRules& rules) {
    // Computers and timers are stopped first, so nothing from the previous game acts on the state
    // reset below.
    m_computers.stop();
    stopPause();
    stopTurnDeadline();
    // A game given up for another is over: its deals may be shown.
    if (m_gameStarted) {
        revealDeals();
    }
    m_gameStarted = true;
    // A game is practice exactly when a deal is set to be replayed.
    m_practice = m_replayDeal.has_value();
    // The previous game's records move to m_lastRecords only when there are any, so a start with
    // none keeps the earlier ones.
    if (!m_records.empty()) {
        m_lastRecords = std::move(m_records);
    }
    m_records.clear();
    m_holdTicks = 0;
    m_holdSeats = 0;
    m_startedAt = m_events.wallSeconds();
    m_roundResults.clear();
    m_undos = 0;
    m_claims = 0;
    m_computers.newGame(processrandom::generator().seed);
    m_sessions.forgetDroppedPlayers();
    m_timeouts.fill(0);
    // The game start dialog offers 50 to 500; nothing else is a game.
    m_playTo = std::clamp(playTo, kLowestPlayTo, kHighestPlayTo);
    m_safeFirstTrick = safeFirstTrick;
    // Table rules, when set, replace the rules the starter asked for.
    const hearts::HouseRules played = m_tableRules.value_or(rules);
    m_events.logLine([&] {
        std::string line = "game started by " + starter;
        line.append(", play to ").append(std::to_string(m_playTo));
        line.append(m_safeFirstTrick ? ", safe first trick" : "");
        if (!played.standard()) {
            line.append(", house rules ").append(hearts::houseRulesCode(played));
        }
        return line;
    });
    m_sessions.sendAll([&] {
        return protocol::build(protocol::Command::Startgame, starter, m_playTo,
                               m_safeFirstTrick ? 1 : 0);
    });
    // The standard game says nothing more, as it always did; house rules are
    // named to every copy in words, and to the copies that know them as code.
    if (!played.standard()) {
        // Every present connection is told, watchers included.
        for (int number = 1; number <= m_sessions.numbersGiven(); ++number) {
            if (m_sessions.present(number)) {
                sendHouseRulesTo(number, played);
            }
        }
    }
    if (m_hintsAllowed) {
        m_sessions.sendAll([] { return protocol::build(protocol::Command::Hints, 1); });
    }
    m_scores.fill(0);
    m_sessions.everyonePlays();
    m_round = hearts::Round{};
    m_round.trick.rules = played;
    m_roundNumber = 0;
    if (m_replayDeal) {
        m_sessions.statusToAll("The deal of round " + std::to_string(m_replayDeal->roundNumber) +
                               " is dealt again: a practice game, counted nowhere.");
    }
    // The deals are committed to before the first round is dealt.
    commitToDeals();
    startRound();
}

void GameCourse::sendHouseRulesTo(int number, const hearts::HouseRules& rules) {
    m_sessions.sendTo(
        number, protocol::build(protocol::Command::Houserules, hearts::houseRulesCode(rules)));
    m_sessions.sendTo(
        number, protocol::build(protocol::Command::Chat, 0,
                                hearts::houseRulesSentence(rules, m_safeFirstTrick) + "|clBlue"));
}

void GameCourse::startRound() {
    // The winner is checked first, so the round number only grows when play goes on.
    if (checkForWinner()) {
        return;
    }
    ++m_roundNumber;
    hearts::startRound(m_round, m_roundNumber, m_safeFirstTrick);
    m_trickSeen = TrickSeen{};
    m_queenTaker = 0;
    m_sessions.sendAll(
        [&] { return protocol::build(protocol::Command::Startround, m_roundNumber); });
    dealRound();
    for (int seat = 1; seat <= kSeats; ++seat) {
        if (m_sessions.present(seat)) {
            const hearts::Hand& hand = m_round.hands[static_cast<std::size_t>(seat)];
            std::string text = protocol::build(protocol::Command::Mycards, seat);
            for (int slot = 1; slot <= kHandSlots; ++slot) {
                protocol::add(text, slot, hand.at(slot));
            }
            m_events.send(seat, text);
        }
    }
    // A pass direction of 0 means no passing: play opens at once.
    if (m_round.passDirection == 0) {
        openPlay();
        return;
    }
    m_round.phase = Phase::Pass;
    // Seats are sent their own number with the pass, watchers 0.
    for (int number = 1; number <= m_sessions.numbersGiven(); ++number) {
        if (m_sessions.present(number)) {
            m_sessions.sendTo(number, protocol::build(protocol::Command::Passcards,
                                                      number <= kSeats ? number : 0,
                                                      m_round.passDirection));
        }
    }
    for (int seat = 1; seat <= kSeats; ++seat) {
        if (m_sessions.isComputerSeat(seat)) {
            m_computers.pass(seat);
        }
    }
    // Checked again because the computers' passes may already have ended the pass phase.
    if (m_round.phase == Phase::Pass) {
        armTurnDeadline();
    }
}

void GameCourse::pass(int seat, const std::array<int, 3>& slots) {
    // Three different slots that hold cards, or no pass at all; none while
    // a resumed game waits for its people.
    if (held() || !hearts::choosePass(m_round, seat, slots)) {
        return;
    }
    if (hearts::RoundRecord* record = currentRecord()) {
        record->passSlots[static_cast<std::size_t>(seat)] = slots;
    }
    // The deadline stops once every person's seat has passed, even while computers still have to
    // pass.
    bool peopleStillToPass = false;
    for (int other = 1; other <= kSeats; ++other) {
        peopleStillToPass = peopleStillToPass || (!m_sessions.isComputerSeat(other) &&
                                                  !m_round.passed[static_cast<std::size_t>(other)]);
    }
    if (!peopleStillToPass) {
        stopTurnDeadline();
    }
    if (m_sessions.present(seat)) {
        m_events.send(seat, protocol::build(protocol::Command::Passedcards, seat, slots[0],
                                            slots[1], slots[2]));
    }
    // Once all four have passed, each present seat is sent only its three new cards, in the slots
    // it passed from.
    if (!hearts::allPassed(m_round)) {
        return;
    }
    hearts::exchangePasses(m_round);
    for (int s = 1; s <= kSeats; ++s) {
        if (!m_sessions.present(s)) {
            continue;
        }
        const auto index = static_cast<std::size_t>(s);
        std::string text = protocol::build(protocol::Command::Mycards, s);
        for (std::size_t k = 0; k < 3; ++k) {
            protocol::add(text, m_round.passSlots[index][k], m_round.passedCards[index][k]);
        }
        m_events.send(s, text);
    }
    openPlay();
}

// beginPlay gives the seat holding the two of clubs; 0 means no hand holds it, and no turn is
// given.
void GameCourse::openPlay() {
    const int holder = hearts::beginPlay(m_round);
    if (holder == 0) {
        m_events.internalError("Error finding the 2 of clubs. Contact Orvane");
        return;
    }
    giveTurn(holder);
}

void GameCourse::advanceTurn() {
    // After seat 4 comes seat 1.
    giveTurn(m_round.turn >= kSeats ? 1 : m_round.turn + 1);
}

void GameCourse::startTrick() {
    m_round.trick.ledCard = 0;
    // With m_endWithoutPoints, a round whose leader still holds cards but where no points remain
    // ends here through endRest(0).
    if (m_endWithoutPoints && m_round.hands[static_cast<std::size_t>(m_nextLeader)].count() > 0 &&
        hearts::noPointsLeft(m_round)) {
        m_sessions.statusToAll("No points are left in this round: it ends here.");
        endRest(0);
        return;
    }
    giveTurn(m_nextLeader);
}

void GameCourse::giveTurn(int seat) {
    m_round.turn = seat;
    m_turnGivenAtMs[static_cast<std::size_t>(seat)] = m_events.nowMs();
    // An empty hand at the turn means every card is played, so the round ends instead of a turn
    // being given.
    if (m_round.hands[static_cast<std::size_t>(seat)].count() == 0) {
        endRound();
        return;
    }
    // A led card of 0 marks a new trick, so what was seen of the last one is reset.
    if (m_round.trick.ledCard == 0) {
        m_trickSeen = TrickSeen{};
    }
    m_sessions.sendAll([&] {
        return protocol::build(protocol::Command::Nextplayer, m_round.turn, m_round.trick.ledCard);
    });
    if (m_sessions.isComputerSeat(m_round.turn)) {
        m_computers.arm(m_round.turn);
    }
    armTurnDeadline();
}

void GameCourse::computerTakesOver(int seat) {
    // In the pass phase a seat that has not passed is passed for at once, unless its player may
    // still come back, when the computer is only armed; in play the computer is armed only if the
    // seat holds the turn.
    if (m_round.phase == Phase::Pass && seat <= kSeats &&
        !m_round.passed[static_cast<std::size_t>(seat)]) {
        if (m_sessions.returnGraceMs(seat) > 0) {
            m_computers.arm(seat);
        } else {
            m_computers.pass(seat);
        }
    } else if (m_round.turn == seat) {
        m_computers.arm(seat);
    }
}

void GameCourse::endRound() {
    stopTurnDeadline();
    // scoreRound gives the seat that shot the moon, or 0, and leaves each seat's round points in
    // m_round.points, which are added to the game totals.
    const int moon = hearts::scoreRound(m_round);
    for (int seat = 1; seat <= kSeats; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        m_scores[index] += m_round.points[index];
    }
    m_roundResults.push_back(RoundResult{m_round.points, moon, m_queenTaker});
    if (hearts::RoundRecord* record = currentRecord()) {
        record->scored = m_round.points;
        record->moon = moon;
    }
    std::string text = roundEndText(moon);
    m_events.logLine([&] {
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict)
        // about a literal added to a temporary string here.
        std::string summary = "round ";
        summary.append(std::to_string(m_roundNumber)).append(" ended:");
        for (int seat = 1; seat <= kSeats; ++seat) {
            summary.append(1, ' ').append(std::to_string(score(seat)));
        }
        if (moon != 0) {
            summary.append(", seat ").append(std::to_string(moon)).append(" shot the moon");
        }
        return summary;
    });
    m_sessions.sendAll([&] { return text; });
    // Ten pause ticks later startRound runs, and its winner check ends the game if these scores
    // have reached playTo.
    startPause(Pause::NextRound, 10);
}

std::string GameCourse::roundEndText(int moon) const {
    // Endround carries the moon seat, then each seat's number, its points this round and its
    // total.
    std::string text = protocol::build(protocol::Command::Endround, moon);
    for (int seat = 1; seat <= kSeats; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        protocol::add(text, seat, m_round.points[index], m_scores[index]);
    }
    return text;
}

bool GameCourse::checkForWinner() {
    // gameWinner decides from the totals and m_playTo; 0 means play goes on.
    const int winner = hearts::gameWinner(m_scores, m_playTo);
    if (winner == 0) {
        return false;
    }
    const std::string& person = m_sessions.name(winner);
    // A seat with no person's name is given its computer player's name.
    const std::string name = person.empty() ? ComputerSeats::nameOf(winner) : person;
    m_events.logLine([&] { return "seat " + std::to_string(winner) + " (" + name + ") won"; });
    m_sessions.sendAll([&] { return protocol::build(protocol::Command::Winner, winner, name); });
    // The game ends here: its deals may be shown, it no longer counts as started, and dropped
    // players are forgotten.
    revealDeals();
    m_gameStarted = false;
    m_sessions.forgetDroppedPlayers();
    return true;
}
