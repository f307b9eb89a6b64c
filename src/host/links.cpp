// Links that are watched and seats taken back: copies that said "link" hear
// every second that the host is there and whose connection has gone quiet;
// a seat's token, or a quiet connection's name and address, brings its
// player back to the seat from a new connection.
#include "tablesessions.h"

#include "protocol.h"

#include <algorithm>
#include <random>

namespace {

// A token nobody can guess: 128 bits from the system's entropy.
std::string freshToken() {
    // Each of the four draws gives eight hex digits, lowest four bits first, for a token of 32
    // characters; bits 0x0000001A, for example, become "a1000000".
    std::random_device entropy;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string token;
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = entropy();
        for (int digit = 0; digit < 8; ++digit) {
            token += kDigits[bits & 0xF];
            bits >>= 4;
        }
    }
    return token;
}

// Compares every character, so the time taken says nothing of a guess.
bool sameToken(const std::string& a, const std::string& b) {
    // Tokens of different lengths never match, and an empty token never matches, even another
    // empty one.
    if (a.size() != b.size() || a.empty()) {
        return false;
    }
    // Differences are ORed together rather than returning at the first mismatch, so the loop
    // always runs the whole length.
    unsigned differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        differ |= static_cast<unsigned>(a[i] ^ b[i]);
    }
    return differ == 0;
}

} // namespace

// Numbers outside 1..kPlayerRecords are ignored. When this number had been announced as quiet, the
// others that watch links get a Quiet with zero seconds, and the flag is cleared so that happens
// once.
void TableSessions::heard(int number) {
    if (number < 1 || number > kPlayerRecords) {
        return;
    }
    const auto index = static_cast<std::size_t>(number);
    m_heardMs[index] = m_events.nowMs();
    if (m_quietTold[index]) {
        m_quietTold[index] = false;
        for (int other = 1; other <= m_numbersGiven; ++other) {
            if (other != number && understands(other, kLink)) {
                sendTo(other, protocol::build(protocol::Command::Quiet, number, 0));
            }
        }
    }
}

// Milliseconds since this number was last heard; 0 for a number out of range, so it never counts
// as quiet.
std::int64_t TableSessions::quietMs(int number) const {
    return number >= 1 && number <= kPlayerRecords
               ? m_events.nowMs() - m_heardMs[static_cast<std::size_t>(number)]
               : 0;
}

bool TableSessions::linksWatched() const {
    for (int number = 1; number <= m_numbersGiven; ++number) {
        if (understands(number, kLink)) {
            return true;
        }
    }
    return false;
}

// Each tick sends Alive to every link-watching connection, then announces each link-watching
// connection that has been silent for at least kQuietMs to the others, in whole seconds (12500 ms
// gives 12). A quiet connection is announced again on every tick until heard clears its flag.
// Returns false, sending nothing, when no connection watches links.
bool TableSessions::tickLinks() {
    if (!linksWatched()) {
        return false;
    }
    for (int number = 1; number <= m_numbersGiven; ++number) {
        if (understands(number, kLink)) {
            sendTo(number, protocol::build(protocol::Command::Alive));
        }
    }
    for (int quiet = 1; quiet <= m_numbersGiven; ++quiet) {
        const std::int64_t ms = quietMs(quiet);
        if (!understands(quiet, kLink) || ms < kQuietMs) {
            continue;
        }
        m_quietTold[static_cast<std::size_t>(quiet)] = true;
        for (int other = 1; other <= m_numbersGiven; ++other) {
            if (other != quiet && understands(other, kLink)) {
                sendTo(other, protocol::build(protocol::Command::Quiet, quiet,
                                              static_cast<int>(ms / 1000)));
            }
        }
    }
    return true;
}

// Only a present seat gets a token; it is made once and kept, so a second call sends the same
// token again.
void TableSessions::giveToken(int number) {
    if (number < 1 || number > kSeats || !present(number)) {
        return;
    }
    std::string& token = m_tokens[static_cast<std::size_t>(number)];
    if (token.empty()) {
        token = freshToken();
    }
    sendTo(number, protocol::build(protocol::Command::Token, token));
}

// A token is held only from a connected number that has not logged in; replacedSeat reads it from
// m_presented.
void TableSessions::presentToken(int number, const std::string& token) {
    if (connected(number) && !loggedIn(number)) {
        m_presented[static_cast<std::size_t>(number)] = token;
    }
}

// Time left for a dropped seat's player to come back: kReturnGraceMs less the time since the drop,
// never below 0. With a grace of 60000 ms and a drop 45000 ms ago, 15000 remain. A present seat,
// or a record without a name or token, gives 0.
std::int64_t TableSessions::returnGraceMs(int seat) const {
    if (seat < 1 || seat > kSeats || present(seat)) {
        return 0;
    }
    const DroppedPlayer& dropped = m_dropped[static_cast<std::size_t>(seat)];
    if (dropped.name.empty() || dropped.token.empty()) {
        return 0;
    }
    return std::max<std::int64_t>(0, kReturnGraceMs - (m_events.nowMs() - dropped.atMs));
}

int TableSessions::seatOfToken(const std::string& token) {
    // The host's own player is this machine's, never taken over.
    for (int seat = m_headless ? 1 : 2; seat <= kSeats; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        // A present seat is matched by its current token, a kept seat by the token its dropped
        // player held.
        if ((present(seat) && sameToken(m_tokens[index], token)) ||
            (seatKept(seat) && sameToken(m_dropped[index].token, token))) {
            return seat;
        }
    }
    return 0;
}

// The first other present connection with the same name and address that has been quiet for at
// least kQuietMs is taken as this person's old connection.
int TableSessions::staleTwin(int number, const std::string& name) const {
    const std::string& address = m_players[number].address;
    for (int other = m_headless ? 1 : 2; other <= m_numbersGiven; ++other) {
        if (other != number && present(other) && m_players[other].name == name &&
            m_players[other].address == address && quietMs(other) >= kQuietMs) {
            return other;
        }
    }
    return 0;
}

int TableSessions::replacedSeat(int number, const std::string& name) {
    int seat = seatOfToken(m_presented[static_cast<std::size_t>(number)]);
    const char* why = "its token";
    if (seat == 0) {
        seat = staleTwin(number, name);
        why = "its name and address, the old connection quiet";
    }
    // Only a different number still present is closed; m_replacing names that seat just for the
    // call to closeConnection. The seat is returned even when nothing was closed.
    if (seat != 0 && seat != number && present(seat)) {
        m_events.logLine([&] {
            return "connection " + std::to_string(seat) + " (" + m_players[seat].name +
                   ") replaced by connection " + std::to_string(number) + " by " + why;
        });
        m_replacing = seat;
        m_events.closeConnection(seat);
        m_replacing = 0;
    }
    return seat;
}
