// What someone who logs in during a game is told, so that their table is the
// one everybody else sees at that moment: in a pause after a trick the
// trick still lies there with its taker, in the pause after a round the
// round's last trick and its scores, and the turn is shown only when
// someone is to play. Only messages every copy knows are used: the table
// (CMD_gamestats) as it stood before the trick on it, then that trick's
// cards in the order they came (CMD_heplayed), then what ended it.
#include "gamecourse.h"

#include "protocol.h"
#include "tablesessions.h"

using hearts::Phase;

std::string GameCourse::tableStatsMessage() const {
    const bool pause = m_pauseTimer.enabled;
    const bool afterTrick =
        pause && (m_pauseTimer.tag == Pause::NextTrick || m_pauseTimer.tag == Pause::NextRound);
    const bool afterRound = pause && m_pauseTimer.tag == Pause::NextRound;
    // After a trick nobody is to play; after the queen the turn still shows
    // on the seat that played her, as for everyone else.
    std::string stats =
        protocol::build(protocol::Command::Gamestats, m_playTo, m_safeFirstTrick ? 1 : 0,
                        m_roundNumber, afterTrick ? 0 : m_round.turn, phase());
    for (int seat = 1; seat <= kSeats; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        int tricks = m_round.tricks[index];
        int score = m_scores[index];
        // The trick that was taken comes again after this, and the round's
        // scores after that.
        if (afterTrick && seat == m_trickSeen.taker) {
            --tricks;
        }
        if (afterRound) {
            score -= m_round.points[index];
        }
        // No card on the table: the trick's cards follow one by one, in
        // their order, so that its leader is known.
        protocol::add(stats, seat, score, tricks, 0);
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
        // The passing's direction, as a watcher sees it; a seat's cards were
        // passed for it while nobody had the seat.
        m_sessions.sendTo(number,
                          protocol::build(protocol::Command::Passcards, 0, m_round.passDirection));
        if (seat && m_round.passed[static_cast<std::size_t>(number)]) {
            const auto& slots = m_round.passSlots[static_cast<std::size_t>(number)];
            m_sessions.sendTo(number, protocol::build(protocol::Command::Passedcards, number,
                                                      slots[0], slots[1], slots[2]));
        }
    }
    if (m_round.phase == Phase::Play) {
        for (int k = 0; k < m_trickSeen.count; ++k) {
            const int player = m_trickSeen.seats[static_cast<std::size_t>(k)];
            m_sessions.sendTo(
                number, protocol::build(protocol::Command::Heplayed, player,
                                        m_trickSeen.cards[static_cast<std::size_t>(k)],
                                        m_round.hands[static_cast<std::size_t>(player)].count()));
        }
        const bool pause = m_pauseTimer.enabled;
        const auto reason = m_pauseTimer.tag;
        if (pause && (reason == Pause::NextTrick || reason == Pause::NextRound) &&
            m_trickSeen.taker != 0) {
            m_sessions.sendTo(
                number,
                protocol::build(protocol::Command::Tooktrick, m_trickSeen.taker,
                                m_round.tricks[static_cast<std::size_t>(m_trickSeen.taker)]));
        }
        if (pause && reason == Pause::NextRound && !m_roundEndMessage.empty()) {
            m_sessions.sendTo(number, m_roundEndMessage);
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
