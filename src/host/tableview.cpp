// What someone who logs in during a game is told, so that their table is the
// one everybody else sees at that moment, in the messages every copy
// knows: the seat's cards (CMD_mycards) and the table (CMD_gamestats) with
// the scores, the tricks taken and the cards of the trick being played,
// from which the copy tells who led; nothing is played to it again. A
// trick already taken lies there no more, and the turn is shown only when
// someone is to play.
#include "gamecourse.h"

#include "protocol.h"
#include "tablesessions.h"

using hearts::Phase;

std::string GameCourse::tableStatsMessage() const {
    // After a trick or a round nobody is to play; after the queen the turn
    // still shows on the seat that played her, as for everyone else.
    const bool afterTrick = m_pauseTimer.enabled && (m_pauseTimer.tag == Pause::NextTrick ||
                                                     m_pauseTimer.tag == Pause::NextRound);
    std::string stats =
        protocol::build(protocol::Command::Gamestats, m_playTo, m_safeFirstTrick ? 1 : 0,
                        m_roundNumber, afterTrick ? 0 : m_round.turn, phase());
    for (int seat = 1; seat <= kSeats; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        protocol::add(stats, seat, m_scores[index], m_round.tricks[index],
                      m_round.trickCards[index]);
    }
    return stats;
}

void GameCourse::sendTableTo(int number) {
    sendDealCommitTo(number);
    if (!m_round.trick.rules.standard()) {
        sendHouseRulesTo(number, m_round.trick.rules);
    }
    if (m_hintsAllowed) {
        m_sessions.sendTo(number, protocol::build(protocol::Command::Hints, 1));
    }
    const bool seat = number >= 1 && number <= kSeats;
    if (seat && m_round.hands[static_cast<std::size_t>(number)].count() > 0) {
        const hearts::Hand& hand = m_round.hands[static_cast<std::size_t>(number)];
        std::string cardsMessage = protocol::build(protocol::Command::Mycards, number);
        for (int slot = 1; slot <= kHandSlots; ++slot) {
            if (hand.at(slot) != 0) {
                protocol::add(cardsMessage, slot, hand.at(slot));
            }
        }
        m_sessions.sendTo(number, cardsMessage);
    }
    m_sessions.sendTo(number, tableStatsMessage());
    if (m_round.phase == Phase::Pass) {
        // The passing's direction: to a seat whose pass is still to come
        // (its player back within the time the computer left them) as at the
        // deal, so that its player passes; otherwise as a watcher sees it,
        // a seat's cards having been passed for it while nobody had the seat.
        const bool toPass = seat && !m_round.passed[static_cast<std::size_t>(number)];
        m_sessions.sendTo(number, protocol::build(protocol::Command::Passcards, toPass ? number : 0,
                                                  m_round.passDirection));
        if (seat && m_round.passed[static_cast<std::size_t>(number)]) {
            const auto& slots = m_round.passSlots[static_cast<std::size_t>(number)];
            m_sessions.sendTo(number, protocol::build(protocol::Command::Passedcards, number,
                                                      slots[0], slots[1], slots[2]));
        }
    }
    if (m_sessions.understands(number, TableSessions::kRoundSeen)) {
        sendRoundSeenTo(number);
    }
    for (int other = 1; other <= kSeats; ++other) {
        if (m_sessions.players()[other].justWatching) {
            m_sessions.sendTo(number,
                              protocol::build(protocol::Command::Justwatching, other,
                                              protocol::modeText(protocol::WatchMode::Watch)));
        }
    }
}

void GameCourse::sendRoundSeenTo(int number) {
    const bool roundScored = m_pauseTimer.enabled && m_pauseTimer.tag == Pause::NextRound;
    if (m_round.phase != Phase::Play || roundScored) {
        return;
    }
    const hearts::CardMask half = (hearts::CardMask{1} << protocol::kCardHalfBits) - 1;
    const hearts::TrickState& trick = m_round.trick;
    std::string text = protocol::build(
        protocol::Command::Roundseen, m_queenTaker, trick.pointsTaker, trick.jackTaker,
        trick.heartsBroken ? 1 : 0, static_cast<int>((m_round.playedCards >> 1) & half),
        static_cast<int>((m_round.playedCards >> (1 + protocol::kCardHalfBits)) & half));
    for (int seat = 1; seat <= kSeats; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        protocol::add(text, seat, m_round.points[index], int{m_round.voidSuits[index]});
    }
    m_sessions.sendTo(number, text);
}
