#pragma once

#include "cards.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A game's deals checked against what the host committed to before it
// began: the SHA-256 it told first, the hands this copy was dealt, and the
// secret it shows at the end. A copy that hosts its own game (a solo game)
// knows all four hands and checks them all.
class DealCheck {
public:
    // One hand as dealt: its round, seat and cards.
    struct Dealt {
        int round = 0;
        int seat = 0;
        hearts::CardMask cards = 0;
    };
    enum class Verdict { Unchecked, Verified, WrongSecret, HandsDiffer };

    // A new game: nothing is known of its deals yet.
    void gameStarted();
    void committed(std::string commitment) { m_commitment = std::move(commitment); }
    // This copy's hand as dealt in a round, before any pass.
    void dealt(int round, int seat, hearts::CardMask cards);
    // More hands to check at the end (all four, where this copy hosts).
    void setMoreHands(std::function<std::vector<Dealt>()> more) { m_more = std::move(more); }
    const std::function<std::vector<Dealt>()>& moreHands() const { return m_more; }
    // The secret is shown: checked against the commitment and every hand.
    Verdict revealed(std::string_view secretHex);

    // The SHA-256 told at the start, empty when the host fixed nothing.
    const std::string& commitment() const { return m_commitment; }
    const std::string& secret() const { return m_secret; }
    Verdict verdict() const { return m_verdict; }
    // The verdict in words, for the chat and the status line.
    std::string sentence() const;
    // How many hands were checked, and the first that did not follow.
    int handsChecked() const { return m_checked; }

private:
    std::string m_commitment;
    std::string m_secret;
    std::map<std::pair<int, int>, hearts::CardMask> m_hands;
    std::function<std::vector<Dealt>()> m_more;
    Verdict m_verdict = Verdict::Unchecked;
    int m_checked = 0;
    Dealt m_differs;
};
