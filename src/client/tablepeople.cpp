// Arrivals, departures, watchers and who just watches, as the host tells them.
#include "tablepeople.h"

#include <algorithm>
#include <cctype>

// Takes the shown name from protocol::kSeatNamesShown, indexed by seat, once the seat map is fixed
// (onNewPlayer fixes it at my own arrival). Until then it gives the number as text, e.g. seat 3
// gives "3". The seat indexes the table directly, so callers pass a number in 1..4, as seatName
// does after its check.
std::string TablePeople::fallbackName(int seat) const {
    return m_seatMap.fixed() ? protocol::kSeatNamesShown[static_cast<std::size_t>(seat)]
                             : std::to_string(seat);
}

// A number outside 1..4, such as a watcher's, gives an empty string. A person shows his name, the
// computer the fallback name, and a seat nobody has taken kWaiting.
std::string TablePeople::seatName(int seat) const {
    if (!isSeat(seat)) {
        return std::string();
    }
    const Seat& s = this->seat(seat);
    switch (s.occupant) {
    case Occupant::Person:
        return s.name;
    case Occupant::Computer:
        return fallbackName(seat);
    case Occupant::Waiting:
        break;
    }
    return kWaiting;
}

std::string TablePeople::subjectOf(int seat) const {
    // A watcher's number is not a seat, so seated() is false and no seat is ever called "You" for
    // him.
    return seat == m_mySeat && seated() ? std::string("You") : seatName(seat);
}

std::vector<std::string> TablePeople::opponentNames() const {
    std::vector<std::string> names;
    for (int other = 1; other <= kSeats; ++other) {
        if (other != m_mySeat && seat(other).occupant != Occupant::Waiting) {
            names.push_back(seatName(other));
        }
    }
    return names;
}

// Every watching mark is cleared, mine included. Then seats 2..4 still waiting pass to the
// computer, while seat 1 keeps whatever occupant it has.
void TablePeople::gameStarted() {
    m_justWatching = false;
    for (int seat = 1; seat <= kSeats; ++seat) {
        seatAt(seat).watching = false;
    }
    for (int seat = 2; seat <= kSeats; ++seat) {
        if (seatAt(seat).occupant == Occupant::Waiting) {
            seatAt(seat).occupant = Occupant::Computer;
        }
    }
}

// Unlike gameStarted, this includes seat 1 and leaves the watching marks as they are.
void TablePeople::gameJoined() {
    for (int seat = 1; seat <= kSeats; ++seat) {
        if (seatAt(seat).occupant == Occupant::Waiting) {
            seatAt(seat).occupant = Occupant::Computer;
        }
    }
}

void TablePeople::onSendLoginInfo(const protocol::Message& message) {
    // A host that moves this connection to another number (the player's own
    // seat, kept while he was away) sends the number again.
    m_mySeat = message.number(0);
    // The messages go out in this order: Rejoin (only while a token is held), Logininfo, then
    // Features. Each is sent under the number the host just gave.
    m_connected = true;
    // Back on a new connection: the seat's token first, so that the login
    // finds the seat from wherever this copy is now.
    if (!m_token.empty()) {
        events().send(protocol::build(protocol::Command::Rejoin, m_mySeat, m_token));
    }
    events().send(
        protocol::build(protocol::Command::Logininfo, m_mySeat, protocol::kVersion, m_playerName));
    // What this copy understands beyond the first protocol: the host says
    // which of it it offers; a host before features passes it over.
    events().send(protocol::build(protocol::Command::Features, m_mySeat, featuresAsked()));
}

// Joins the words with commas and no leading comma: the first is appended after "", each later one
// after ",". It is static and gives the same text on every call.
std::string TablePeople::featuresAsked() {
    std::string words;
    for (const std::string_view word :
         {protocol::kFeatureClaim, protocol::kFeatureRoundSeen, protocol::kFeatureDeals,
          protocol::kFeatureTurns, protocol::kFeatureLink}) {
        words.append(words.empty() ? "" : ",").append(word);
    }
    return words;
}

// Until the host's Features answer arrives, every claim asks again. The answer comes later through
// onFeatures, so the return value is the state before this claim's ask.
bool TablePeople::claimRest() {
    // The first claim asks whether the host judges claims at all; a host
    // before claims passes both over and says nothing.
    if (!m_claimsOffered) {
        events().send(protocol::build(protocol::Command::Features, m_mySeat, featuresAsked()));
    }
    events().send(protocol::build(protocol::Command::Claimrest, m_mySeat));
    return m_claimsOffered;
}

// Each flag only ever turns on: a later list that lacks a word does not clear it, and words this
// copy doesn't know are passed over. Only a new TablePeople starts them false again.
void TablePeople::onFeatures(const protocol::Message& message) {
    for (const std::string_view word : protocol::featureWords(message.text(0))) {
        m_claimsOffered = m_claimsOffered || word == protocol::kFeatureClaim;
        m_turnsOffered = m_turnsOffered || word == protocol::kFeatureTurns;
        m_linkOffered = m_linkOffered || word == protocol::kFeatureLink;
    }
}

void TablePeople::onToken(const protocol::Message& message) {
    const std::string& token = message.text(0);
    // Accepts 1 to 64 hex digits. Anything else leaves the kept token as it was, so an empty or
    // malformed token never replaces a good one. The cast to unsigned char keeps std::isxdigit
    // defined for chars with the high bit set.
    const bool hex =
        !token.empty() && token.size() <= 64 && std::all_of(token.begin(), token.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c));
        });
    if (hex) {
        m_token = token;
    }
}

void TablePeople::onQuiet(const protocol::Message& message) {
    const auto [number, seconds] = message.numbers<2>();
    int& quiet = m_quietSeconds[static_cast<std::size_t>(number)];
    // Only the step from 0 to a positive count is announced, and only for another seat. For
    // example 0 to 5 announces, 5 to 12 updates silently, and 12 to 0 clears. The views are told
    // of the change every time.
    const bool began = quiet == 0 && seconds > 0;
    quiet = seconds;
    if (began && isSeat(number) && number != m_mySeat) {
        events().announce(seatName(number) + "'s connection is not answering.");
    }
    events().changed();
}

int TablePeople::quietSeconds(int number) const {
    // Numbers outside 1..9 read as 0.
    return number >= 1 && number < static_cast<int>(m_quietSeconds.size())
               ? m_quietSeconds[static_cast<std::size_t>(number)]
               : 0;
}

std::string TablePeople::quietText(int seat) const {
    const int seconds = quietSeconds(seat);
    // Only a person's seat shows quiet. A computer or waiting seat, or a count of 0, gives an
    // empty string.
    if (seconds <= 0 || !isSeat(seat) || this->seat(seat).occupant != Occupant::Person) {
        return std::string();
    }
    return seatName(seat) + "'s connection is not answering\u2026 (" + std::to_string(seconds) +
           " s)";
}

void TablePeople::onNewPlayer(const protocol::Message& message) {
    const int number = message.number(0);
    // An arrival starts its connection's quiet count at 0. Existingplayers is routed here too, so
    // players already present arrive the same way.
    m_quietSeconds[static_cast<std::size_t>(number)] = 0;
    const std::string& name = message.text(0);
    const bool mine = number == m_mySeat;
    if (mine) {
        events().statusLine(protocol::statusLine("You are connected."));
        // The seat map is fixed around my seat before ownArrival fires, so fallback names switch
        // to the shown names from here on.
        m_seatMap.fix(m_mySeat);
        events().ownArrival();
    } else {
        events().statusLine(protocol::statusLine(name + " is connected."));
    }
    if (isSeat(number)) {
        Seat& s = seatAt(number);
        s.occupant = Occupant::Person;
        s.name = name;
    } else {
        // Any number outside 1..4 is a watcher, kept as "number: name". onPlayerGone rebuilds that
        // exact text to find him.
        m_watchers.push_back(std::to_string(number) + ": " + name);
        events().watchersChanged();
        events().statusLine(protocol::statusLine(mine ? "You are spying." : name + " is spying."));
    }
    events().sound(Cue::Entered);
}

void TablePeople::onPlayerGone(const protocol::Message& message) {
    const int number = message.number(0);
    m_quietSeconds[static_cast<std::size_t>(number)] = 0;
    const std::string& name = message.text(0);
    // A seat's departure hands it to the computer, not back to Waiting, and clears its name and
    // watching mark. The status line is shown only if a person sat there.
    if (isSeat(number)) {
        Seat& s = seatAt(number);
        if (s.occupant == Occupant::Person) {
            events().statusLine(protocol::statusLine(s.name + " disconnected."));
        }
        s.occupant = Occupant::Computer;
        s.name.clear();
        s.watching = false;
        return;
    }
    // A watcher is found only when the number and name match his arrival exactly. An unmatched
    // departure changes nothing and says nothing.
    const std::string entry = std::to_string(number) + ": " + name;
    const auto found = std::find(m_watchers.begin(), m_watchers.end(), entry);
    if (found != m_watchers.end()) {
        m_watchers.erase(found);
        events().statusLine(protocol::statusLine(name + " has left."));
        events().watchersChanged();
    }
}

void TablePeople::onJustWatching(const protocol::Message& message) {
    const int number = message.number(0);
    // Any mode other than Watch counts as playing again. Every number gets the status line and the
    // mark, but m_justWatching follows only my own number.
    const bool watching = protocol::watchModeNamed(message.text(0)) == protocol::WatchMode::Watch;
    if (number == m_mySeat) {
        m_justWatching = watching;
    }
    events().statusLine(protocol::statusLine(
        seatName(number) + (watching ? " is just watching" : " is now playing again")));
    seatAt(number).watching = watching;
}

void TablePeople::onOtherVersion(const protocol::Message& message) {
    events().statusLine(
        protocol::statusLine(message.text(0) + " has a different version of the game then you."));
}

void TablePeople::onWrongVersion(const protocol::Message& /*message*/) {
    events().statusLine(
        protocol::statusLine("You have a differnt version of the game then the host."));
}

void TablePeople::onFull(const protocol::Message& /*message*/) {
    events().tableFull();
}

void TablePeople::justWatchClicked() {
    // Ignored while not connected or not seated. It asks for the opposite of the current mark; the
    // mark itself moves only when the host's Justwatching answer arrives.
    if (!m_connected || !seated()) {
        return;
    }
    const protocol::WatchMode mode =
        m_justWatching ? protocol::WatchMode::Play : protocol::WatchMode::Watch;
    events().send(
        protocol::build(protocol::Command::Justwatch, m_mySeat, protocol::modeText(mode)));
}

void TablePeople::kickConnection(int number) {
    if (m_hostFlag && m_connected) {
        // Only a connected copy that hosts sends this. It goes under my own number, naming the
        // connection to remove.
        events().send(protocol::build(protocol::Command::Kickhim, m_mySeat, number));
    }
}

void TablePeople::setSeatWatching(int seat, protocol::WatchMode mode) {
    if (m_connected && isSeat(seat)) {
        // Sent under the seat's number rather than mine, so the mode applies to that seat. Numbers
        // outside 1..4 are ignored.
        events().send(
            protocol::build(protocol::Command::Justwatch, seat, protocol::modeText(mode)));
    }
}
