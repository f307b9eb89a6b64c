// The check of a game's deals at its end, from the secret the host shows.
#include "dealcheck.h"

#include "dealsecret.h"

void DealCheck::gameStarted() {
    // Clears everything from the previous game, commitment included, so a commitment told before
    // this call is lost.
    m_commitment.clear();
    m_secret.clear();
    m_hands.clear();
    m_verdict = Verdict::Unchecked;
    m_checked = 0;
}

void DealCheck::dealt(int round, int seat, hearts::CardMask cards) {
    // A second hand for the same round and seat replaces the first.
    m_hands[{round, seat}] = cards;
}

DealCheck::Verdict DealCheck::revealed(std::string_view secretHex) {
    // With no commitment there is nothing to check, and the secret is not stored.
    if (m_commitment.empty()) {
        return m_verdict = Verdict::Unchecked;
    }
    m_secret = std::string(secretHex);
    const std::optional<hearts::DealSecret> secret = hearts::dealSecretFromHex(secretHex);
    if (!secret || hearts::commitmentOf(*secret) != m_commitment) {
        return m_verdict = Verdict::WrongSecret;
    }
    // Checked on a copy so the extra hands never stay in m_hands; emplace keeps this copy's own
    // hand where both give the same round and seat.
    std::map<std::pair<int, int>, hearts::CardMask> hands = m_hands;
    if (m_more) {
        for (const Dealt& more : m_more()) {
            hands.emplace(std::make_pair(more.round, more.seat), more.cards);
        }
    }
    m_checked = 0;
    std::map<int, std::array<hearts::CardMask, hearts::kSeats + 1>> deals;
    for (const auto& [key, cards] : hands) {
        const auto [round, seat] = key;
        // Each round's deal is derived from the secret once, on its first hand.
        if (!deals.contains(round)) {
            deals[round] = hearts::dealtCards(*secret, round);
        }
        // Counted before the comparison, so after a mismatch the count includes the differing
        // hand.
        ++m_checked;
        // A seat outside 1 to kSeats counts as differing.
        if (seat < 1 || seat > hearts::kSeats ||
            deals[round][static_cast<std::size_t>(seat)] != cards) {
            m_differs = {round, seat, cards};
            return m_verdict = Verdict::HandsDiffer;
        }
    }
    return m_verdict = Verdict::Verified;
}

std::string DealCheck::sentence() const {
    switch (m_verdict) {
    case Verdict::Verified:
        return "The deals of this game were fixed before it began: verified.";
    case Verdict::WrongSecret:
        return "The deals of this game could not be verified: the secret the host showed at the "
               "end is not the one it committed to before the game.";
    case Verdict::HandsDiffer:
        return "The deals of this game do not follow from the secret the host committed to: the "
               "hand dealt in round " +
               std::to_string(m_differs.round) + " is not the one it fixed before the game.";
    case Verdict::Unchecked:
        break;
    }
    // Unchecked has no sentence and gives an empty string.
    return {};
}
