// Connections, numbers, logins, names, kept seats and departures.
#include "tablesessions.h"

#include "keptgame.h"
#include "protocol.h"
#include "wiremessage.h"

#include <algorithm>

// Only a reference to events is kept, so the HostEvents object must outlive this one.
TableSessions::TableSessions(HostEvents& events) : m_events(events) {}

void TableSessions::setRelayLimits(double burst, double perSecond) {
    m_relayBurst = burst;
    m_relayPerSecond = perSecond;
    // Every record, including already connected ones, is reset to a full burst under the new
    // limits.
    m_relays.fill(Allowance{burst});
}

// The range is checked first, so m_players is never indexed outside 1 to kPlayerRecords.
bool TableSessions::connected(int number) const {
    return number >= 1 && number <= kPlayerRecords && m_players[number].connected;
}

bool TableSessions::loggedIn(int number) const {
    return number >= 1 && number <= kPlayerRecords && m_loggedIn[static_cast<std::size_t>(number)];
}

// A seat belongs to the computer when nobody is present there or its person is just watching. A
// number outside 1 to kSeats is never a computer seat.
bool TableSessions::isComputerSeat(int seat) const {
    return seat >= 1 && seat <= kSeats && (!present(seat) || m_players[seat].justWatching);
}

int TableSessions::peopleSeated() const {
    // Everyone in a seat counts, playing or watching: the table is not a
    // solo game because one of them lets the computer play.
    int people = 0;
    for (int seat = 1; seat <= kSeats; ++seat) {
        people += present(seat) ? 1 : 0;
    }
    return people;
}

int TableSessions::watchersPresent() const {
    int watchers = 0;
    // Numbers above kSeats are watchers; only those up to kMaxConnections are counted.
    for (int number = kSeats + 1; number <= kMaxConnections; ++number) {
        watchers += present(number) ? 1 : 0;
    }
    return watchers;
}

void TableSessions::sendTo(int number, const std::string& text) {
    if (present(number)) {
        m_events.send(number, text);
    }
}

bool TableSessions::anyPresent() const {
    // Numbers above m_numbersGiven were never handed out, so they are not scanned.
    for (int number = 1; number <= m_numbersGiven; ++number) {
        if (present(number)) {
            return true;
        }
    }
    return false;
}

void TableSessions::statusToAll(const std::string& text) {
    sendAll([&] { return protocol::build(protocol::Command::Chat, 0, text + "|clBlue"); });
}

void TableSessions::setJustWatching(int seat, bool watching) {
    m_players[seat].justWatching = watching;
    const protocol::WatchMode mode =
        watching ? protocol::WatchMode::Watch : protocol::WatchMode::Play;
    sendAll([&] {
        return protocol::build(protocol::Command::Justwatching, seat, protocol::modeText(mode));
    });
}

// This only clears the flags; unlike setJustWatching, it sends nothing to anyone.
void TableSessions::everyonePlays() {
    for (PlayerRecord& player : m_players) {
        player.justWatching = false;
    }
}

void TableSessions::forgetExpiredSeats() {
    const std::int64_t now = m_events.nowMs();
    for (int seat = 1; seat <= kSeats; ++seat) {
        DroppedPlayer& dropped = m_dropped[static_cast<std::size_t>(seat)];
        // A seat stays kept until kKeptSeatMs has passed since atMs. For a resumed game that clock
        // starts at resumeSeats, not at the original drop.
        if (!dropped.name.empty() && now - dropped.atMs >= kKeptSeatMs) {
            m_events.logLine([&] {
                return "seat " + std::to_string(seat) + " no longer kept for " + dropped.name;
            });
            dropped = DroppedPlayer{};
        }
    }
}

// Not const, because every query first expires old seats, so the answer depends on the clock at
// the time of the call.
bool TableSessions::seatKept(int seat) {
    forgetExpiredSeats();
    return seat >= 1 && seat <= kSeats && !m_dropped[static_cast<std::size_t>(seat)].name.empty();
}

int TableSessions::keptSeatFor(const std::string& name, const std::string& address) {
    for (int seat = 1; seat <= kSeats; ++seat) {
        const DroppedPlayer& dropped = m_dropped[static_cast<std::size_t>(seat)];
        // Both the name and the address must match exactly, with case counting, unlike the check
        // in uniqueName. A seat someone is already present in is never handed back.
        if (seatKept(seat) && dropped.name == name && dropped.address == address &&
            !present(seat)) {
            return seat;
        }
    }
    return 0;
}

void TableSessions::forgetDroppedPlayers() {
    m_dropped.fill(DroppedPlayer{});
}

const std::string& TableSessions::droppedName(int seat) const {
    static const std::string none;
    return seat >= 1 && seat <= kSeats ? m_dropped[static_cast<std::size_t>(seat)].name : none;
}

int TableSessions::chooseConnectionNumber() {
    // Who comes is known only at the login: a seat kept for a player who
    // dropped is the last number given, and the login decides whether it
    // stays (placeLogin).
    if (m_numbersGiven == 0) {
        m_numbersGiven = 1;
        return 1;
    }
    // The order of choice: the lowest free number whose seat is not kept, then a new number, and
    // only when all kMaxConnections are given, any free number, even a kept seat's. For example,
    // with 1 to 5 given, 3 free but kept and 5 free, the choice is 5.
    for (int number = 1; number <= m_numbersGiven; ++number) {
        if (!m_players[number].connected && !seatKept(number)) {
            return number;
        }
    }
    if (m_numbersGiven < kMaxConnections) {
        return ++m_numbersGiven;
    }
    for (int number = 1; number <= m_numbersGiven; ++number) {
        if (!m_players[number].connected) {
            return number;
        }
    }
    // Every number is connected, so the connection is refused.
    return kRefusedRecord;
}

void TableSessions::connectionAccepted(int number, const std::string& address) {
    // Every per-connection table is reset, so nothing from the number's previous holder remains.
    // The last step asks the newcomer to log in.
    m_players[number].connected = true;
    m_loggedIn[static_cast<std::size_t>(number)] = false;
    m_features[static_cast<std::size_t>(number)] = 0;
    m_heardMs[static_cast<std::size_t>(number)] = m_events.nowMs();
    m_quietTold[static_cast<std::size_t>(number)] = false;
    m_tokens[static_cast<std::size_t>(number)].clear();
    m_presented[static_cast<std::size_t>(number)].clear();
    m_players[number].address = address;
    m_relays[static_cast<std::size_t>(number)] = Allowance{m_relayBurst};
    m_events.logLine([&] { return "connection " + std::to_string(number) + " accepted"; });
    m_events.send(number, protocol::build(protocol::Command::Sendlogininfo, number));
}

void TableSessions::swapConnections(int a, int b) {
    auto swapAt = [a, b](auto& table) {
        std::swap(table[static_cast<std::size_t>(a)], table[static_cast<std::size_t>(b)]);
    };
    // Only the name, address and connected flag of the records are swapped, while justWatching
    // stays with the seat number. m_numbersGiven rises so both numbers count as given. swapNumbers
    // keeps m_events' numbering in step.
    std::swap(m_players[a].name, m_players[b].name);
    std::swap(m_players[a].address, m_players[b].address);
    std::swap(m_players[a].connected, m_players[b].connected);
    swapAt(m_loggedIn);
    swapAt(m_features);
    swapAt(m_relays);
    swapAt(m_heardMs);
    swapAt(m_quietTold);
    swapAt(m_tokens);
    swapAt(m_presented);
    m_numbersGiven = std::max({m_numbersGiven, a, b});
    m_events.swapNumbers(a, b);
}

bool TableSessions::placeLogin(int number, const std::string& name) {
    const std::string& address = m_players[number].address;
    // Returns true only when the login may continue under this number. replacedSeat is tried
    // first, and only if it gives 0 is a kept seat matched by name and address.
    int kept = replacedSeat(number, name);
    if (kept == 0) {
        kept = keptSeatFor(name, address);
    }
    if (kept != 0 && kept != number) {
        // The player's own seat: the connection moves there and logs in
        // again under that number. Whoever waited on the seat's number
        // without a login takes this one instead.
        swapConnections(number, kept);
        m_events.logLine([&] {
            return "connection " + std::to_string(number) + " (" + name + ") moves to seat " +
                   std::to_string(kept);
        });
        m_events.send(kept, protocol::build(protocol::Command::Sendlogininfo, kept));
        if (connected(number)) {
            m_events.send(number, protocol::build(protocol::Command::Sendlogininfo, number));
        }
        // false because the moved connection must log in again under its seat's number, whose
        // login flag came over unset in the swap.
        return false;
    }
    // This number is a seat kept for someone else and the login matched no seat, so the newcomer
    // is told the table is full and closed.
    if (kept == 0 && seatKept(number)) {
        m_events.logLine([&] {
            return "seat " + std::to_string(number) + " is kept for " +
                   m_dropped[static_cast<std::size_t>(number)].name + ": " + name + " from " +
                   address + " turned away";
        });
        m_events.send(number, protocol::build(protocol::Command::Full));
        m_events.closeConnection(number);
        return false;
    }
    if (kept == number && seatKept(number)) {
        m_events.logLine(
            [&] { return "seat " + std::to_string(number) + " taken back by " + name; });
        // The seat's token stays the seat's.
        m_tokens[static_cast<std::size_t>(number)] =
            std::move(m_dropped[static_cast<std::size_t>(number)].token);
        // Clearing the entry ends the keep, so the seat's name no longer blocks this name in
        // uniqueName.
        m_dropped[static_cast<std::size_t>(number)] = DroppedPlayer{};
    }
    return true;
}

namespace {

bool sameName(std::string_view a, std::string_view b) {
    // Names of different lengths never match. Otherwise they are compared byte by byte after
    // std::tolower, so "Ann" and "ANN" count as the same name.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string TableSessions::uniqueName(const std::string& name, int number) const {
    // A name is taken by another present connection or by any kept seat's name, so a newcomer
    // can't take the name a dropped player will come back with.
    auto taken = [&](const std::string& candidate) {
        for (int other = 1; other <= kMaxConnections; ++other) {
            if (other != number && present(other) && sameName(m_players[other].name, candidate)) {
                return true;
            }
        }
        for (const DroppedPlayer& dropped : m_dropped) {
            if (!dropped.name.empty() && sameName(dropped.name, candidate)) {
                return true;
            }
        }
        return false;
    };
    if (name.empty() || !taken(name)) {
        return name;
    }
    for (int n = 2;; ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        // The name is cut so that the name plus suffix still fits kMaxName. For example, if "Ann"
        // is taken and "Ann (2)" is free, the result is "Ann (2)".
        const std::string candidate = wire::cutText(name, kMaxName - suffix.size()) + suffix;
        if (!taken(candidate)) {
            return candidate;
        }
    }
}

bool TableSessions::logIn(int number, const std::string& version, const std::string& askedName) {
    // The name is cut before placement, so matching a kept seat compares the same cut name that
    // was stored at the drop.
    const std::string asked = wire::cutText(askedName, kMaxName);
    // Only a connection that is here logs in, and once.
    if (!connected(number) || loggedIn(number) || !placeLogin(number, asked)) {
        return false;
    }
    const std::string name = uniqueName(asked, number);
    m_players[number].name = name;
    m_loggedIn[static_cast<std::size_t>(number)] = true;
    sendAll([&] { return protocol::build(protocol::Command::Newplayerinfo, number, name); });
    // The newcomer then hears of every other present player, one message each.
    for (int other = 1; other <= m_numbersGiven; ++other) {
        if (other != number && present(other)) {
            sendTo(number, protocol::build(protocol::Command::Existingplayers, other,
                                           m_players[other].name));
        }
    }
    // A wrong version does not refuse the login. Connection 1 is told the player's name and the
    // player is told of the mismatch.
    if (version != protocol::kVersion) {
        sendTo(1, protocol::build(protocol::Command::Havewrongversion, name));
        sendTo(number, protocol::build(protocol::Command::Wrongversion));
    }
    // Only a connection whose recorded features include kLink gets a token at login.
    if (understands(number, kLink)) {
        giveToken(number);
    }
    return true;
}

void TableSessions::disconnect(int number) {
    if (connected(number)) {
        m_events.closeConnection(number);
    }
}

bool TableSessions::depart(int number, bool gameRunning) {
    if (number < 1 || number > kPlayerRecords) {
        return false;
    }
    PlayerRecord& player = m_players[number];
    const bool wasPresent = present(number);
    // Others are told only when the number was connected. A number that was never accepted still
    // has its state cleared below.
    if (player.connected) {
        m_events.logLine(
            [&] { return "connection " + std::to_string(number) + " left (" + player.name + ")"; });
        for (int other = 1; other <= m_numbersGiven; ++other) {
            if (other != number) {
                sendTo(other,
                       protocol::build(protocol::Command::Playerdisconnected, number, player.name));
            }
        }
    }
    // A seated player who drops during a game may come back for the seat.
    if (gameRunning && wasPresent && number <= kSeats && !player.name.empty()) {
        // The token moves into the kept seat, so taking the seat back in placeLogin gives the same
        // token again. Seats are kept only while a game runs, only for seats 1 to kSeats, and only
        // for a named player who was present.
        m_dropped[static_cast<std::size_t>(number)] =
            DroppedPlayer{player.name, player.address, m_events.nowMs(),
                          std::move(m_tokens[static_cast<std::size_t>(number)])};
    }
    // Cleared again after the move, so the slot never keeps a moved-from token.
    m_tokens[static_cast<std::size_t>(number)].clear();
    m_presented[static_cast<std::size_t>(number)].clear();
    m_quietTold[static_cast<std::size_t>(number)] = false;
    player.connected = false;
    player.name.clear();
    player.justWatching = false;
    m_loggedIn[static_cast<std::size_t>(number)] = false;
    m_features[static_cast<std::size_t>(number)] = 0;
    // The return value tells the caller whether someone present left; the address stays in the
    // record.
    return wasPresent;
}

void TableSessions::setFeatures(int number, unsigned features) {
    if (number >= 1 && number <= kPlayerRecords) {
        m_features[static_cast<std::size_t>(number)] = features;
    }
}

void TableSessions::keepSeats(KeptGame& game) const {
    for (int seat = 1; seat <= kSeats; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        const DroppedPlayer& dropped = m_dropped[index];
        if (present(seat)) {
            game.names[index] = m_players[seat].name;
            game.addresses[index] = m_players[seat].address;
        } else {
            // With nobody present, the kept player is stored. With neither, these come out as the
            // dropped entry's empty strings.
            game.names[index] = dropped.name;
            game.addresses[index] = dropped.address;
        }
        game.justWatching[index] = m_players[seat].justWatching;
    }
}

// Returns a mask with bit `seat` set for each seat that has a kept name. For example, names at
// seats 1 and 3 give 0b1010, which is 10.
unsigned TableSessions::resumeSeats(const KeptGame& game) {
    unsigned seats = 0;
    const std::int64_t now = m_events.nowMs();
    for (int seat = 1; seat <= kSeats; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        m_players[seat].justWatching = game.justWatching[index];
        if (game.names[index].empty()) {
            continue;
        }
        seats |= 1u << seat;
        // Each named seat is kept with an empty token, timed from now, except seat 1 when not
        // m_headless.
        if (m_headless || seat != 1) {
            m_dropped[index] = DroppedPlayer{game.names[index], game.addresses[index], now, {}};
        }
    }
    // Every seat's number counts as given: a newcomer gets a free seat or
    // a watcher's number, never a kept seat's.
    m_numbersGiven = std::max(m_numbersGiven, kSeats);
    return seats;
}
