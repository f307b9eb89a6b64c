// A game's deals fixed before it begins, told to the copies that asked,
// and every round kept as it was played, card by card, for its review.
#include "gamecourse.h"

#include "computerseats.h"
#include "protocol.h"
#include "tablesessions.h"

void GameCourse::startReplay(const std::string& starter, int playTo,
                             const hearts::RoundRecord& deal) {
    // Stored before startGame, which deals the first round at once, so dealRound finds it.
    m_replayDeal = deal;
    startGame(starter, playTo, deal.safeFirstTrick, deal.rules);
}

void GameCourse::commitToDeals() {
    // Cleared first so that no secret of an earlier game carries over. A practice game, or a table
    // where nobody asked, keeps none, and its deals come from the generator.
    m_dealSecret.reset();
    if (m_practice) {
        return;
    }
    bool asked = false;
    for (int number = 1; number <= m_sessions.numbersGiven(); ++number) {
        // Once one copy understands kDeals, short-circuiting stops further queries.
        asked = asked || m_sessions.understands(number, TableSessions::kDeals);
    }
    // A table of copies that never asked plays the deals it always played.
    if (!asked) {
        return;
    }
    // A generator given its seed by hand replays its games, deals and all.
    m_dealSecret = processrandom::seedFixed() ? hearts::dealSecretFromSeed(m_computers.gameSeed())
                                              : hearts::freshDealSecret();
    const std::string commitment = hearts::commitmentOf(*m_dealSecret);
    // The lambda builds the line only when log lines are wanted.
    m_events.logLine([&] { return "deals committed: SHA-256 " + commitment; });
    for (int number = 1; number <= m_sessions.numbersGiven(); ++number) {
        // Sent to every number; sendDealCommitTo skips the copies that do not understand kDeals.
        sendDealCommitTo(number);
    }
}

void GameCourse::sendDealCommitTo(int number) {
    // Does nothing without a secret, as in a practice game or before commitToDeals made one.
    if (m_dealSecret && m_sessions.understands(number, TableSessions::kDeals)) {
        m_sessions.sendTo(number, protocol::build(protocol::Command::Dealcommit,
                                                  hearts::commitmentOf(*m_dealSecret)));
    }
}

void GameCourse::revealDeals() {
    if (!m_dealSecret) {
        return;
    }
    const std::string secret = hearts::hexOf(*m_dealSecret);
    m_events.logLine([&] { return "deals secret: " + secret; });
    for (int number = 1; number <= m_sessions.numbersGiven(); ++number) {
        if (m_sessions.understands(number, TableSessions::kDeals)) {
            m_sessions.sendTo(number, protocol::build(protocol::Command::Dealsecret, secret));
        }
    }
    // Cleared after telling, so a second call sends nothing.
    m_dealSecret.reset();
}

void GameCourse::dealRound() {
    // Only round 1 replays the stored deal, and only its hands and pass direction are taken; the
    // reset makes later rounds use the secret or the generator.
    if (m_replayDeal && m_roundNumber == 1) {
        hearts::Round dealt = hearts::roundAtDeal(*m_replayDeal);
        m_round.hands = dealt.hands;
        m_round.passDirection = m_replayDeal->passDirection;
        m_replayDeal.reset();
    } else if (m_dealSecret) {
        // Keyed by round number, so each round draws its own deal from the same secret.
        hearts::dealFromSecret(m_round, *m_dealSecret, m_roundNumber);
    } else {
        hearts::deal(m_round, processrandom::generator());
    }
    hearts::RoundRecord record;
    record.roundNumber = m_roundNumber;
    record.passDirection = m_round.passDirection;
    record.safeFirstTrick = m_safeFirstTrick;
    record.rules = m_round.trick.rules;
    record.gameSeed = m_computers.gameSeed();
    for (int seat = 1; seat <= kSeats; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        for (int slot = 1; slot <= hearts::kSlots; ++slot) {
            record.dealt[index][static_cast<std::size_t>(slot)] = m_round.hands[index].at(slot);
        }
        // Levels are recorded only for computer seats; a person's seat keeps the default.
        if (m_sessions.isComputerSeat(seat)) {
            record.computer[index] = m_computers.levels()[index];
        }
        record.names[index] = shownName(seat);
    }
    m_records.push_back(std::move(record));
}

hearts::RoundRecord* GameCourse::currentRecord() {
    // Null when no record exists or when the last record is from another round: with records for
    // rounds 1 to 3 and m_roundNumber at 4 before dealRound, the answer is nullptr.
    return m_records.empty() || m_records.back().roundNumber != m_roundNumber ? nullptr
                                                                              : &m_records.back();
}
