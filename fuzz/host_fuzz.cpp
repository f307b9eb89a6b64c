// The host's framing and dispatch: lines from several connections, their
// arrivals and departures and the timers, in any order, into HostGame.
// Promises: no message longer than a client accepts goes out, a seat's own
// cards go only to that seat's logged-in connection, no card is in two
// places, and every seat holds at most thirteen.
#include "announcement.h"
#include "fuzzing.h"
#include "hostgame.h"
#include "random.h"
#include "wiremessage.h"

#include <array>
#include <string>

namespace {

// Checks everything HostGame sends out. `game` must be set before any send or closeConnection
// reaches it.
class Events : public HostEvents {
public:
    HostGame* game = nullptr;
    void send(int connection, const std::string& text) override {
        require(connection >= 1 && connection <= kMaxConnections);
        require(text.size() <= wire::kMaxMessageBytes);
        for (const char* own : {"CMD_mycards+", "CMD_passedcards+", "CMD_heusecard+"}) {
            // rfind at 0 is a prefix test. For these own-card commands, the payload's number must
            // name the receiving connection, and that connection must be logged in.
            if (text.rfind(own, 0) == 0) {
                wire::Fields fields(wire::splitCommand(text).payload);
                require(fields.number() == connection && game->sessions().loggedIn(connection));
            }
        }
    }
    // A close request comes back into the game as an immediate departure.
    void closeConnection(int connection) override { game->departure(connection); }
    void timerChanged(Timer) override {}
    int botSpeedMs() override { return 1; }
    void internalError(const std::string&) override {}
    // The clock moves only when the time-passes operation adds to it.
    std::int64_t nowMs() override { return clock; }
    std::int64_t clock = 0;
};

// `seen` counts cards 1..52 across every seat's hand slots and trick card, and each card may be
// counted once. A card value of 0 marks an empty place and is not counted.
void checkCards(const HostGame& game) {
    std::array<int, 53> seen{};
    const hearts::Round& round = game.course().round();
    for (int seat = 1; seat <= kSeats; ++seat) {
        const hearts::Hand& hand = round.hands[static_cast<std::size_t>(seat)];
        require(hand.count() <= kHandSlots);
        for (int slot = 1; slot <= kHandSlots; ++slot) {
            const int card = hand.at(slot);
            require(card >= 0 && card <= 52);
            if (card != 0) {
                require(++seen[static_cast<std::size_t>(card)] == 1);
            }
        }
        const int played = round.trickCards[static_cast<std::size_t>(seat)];
        require(played >= 0 && played <= 52);
        if (played != 0) {
            require(++seen[static_cast<std::size_t>(played)] == 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fixed seed lets the same input replay the same deals.
    processrandom::setSeed(7);
    Events events;
    HostGame game(events);
    events.game = &game;
    game.setTurnTimeoutMs(1000);
    // Holds one framer per connection number, indexed by that number.
    std::array<wire::Framer, kPlayerRecords + 1> framers;
    std::size_t at = 0;
    // Past the end this returns 0, so an operation whose byte is missing still runs with 0.
    auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    while (at < size) {
        const std::uint8_t op = next();
        // The operation byte modulo 8 picks the operation: 0 is an arrival, 1 to 4 are bytes, 5 is
        // an announcement, 6 is a departure and 7 lets time pass.
        switch (op % 8) {
        case 0: { // a connection arrives
            const std::string address = "10.0.0." + std::to_string(next() % 4);
            const int number = game.chooseConnectionNumber();
            require(number >= 1 && number <= kRefusedRecord);
            // A number above kMaxConnections, up to kRefusedRecord, is never accepted. Its range
            // is still checked above.
            if (number <= kMaxConnections) {
                // A fresh framer stops bytes left by an earlier connection with this number from
                // joining the new one's lines.
                framers[static_cast<std::size_t>(number)] = wire::Framer();
                game.connectionAccepted(number, address);
            }
            break;
        }
        case 1:
        case 2:
        case 3:
        case 4: { // bytes from a connection, up to the next newline
            const int number = 1 + next() % kMaxConnections;
            std::string bytes;
            while (at < size && data[at] != '\n') {
                bytes += static_cast<char>(data[at++]);
            }
            ++at;
            std::vector<std::string> lines;
            // When feeding fails, the framer is reset and the connection leaves, as a dropped one
            // would.
            if (!framers[static_cast<std::size_t>(number)].feed(bytes, lines)) {
                framers[static_cast<std::size_t>(number)] = wire::Framer();
                game.departure(number);
                break;
            }
            for (const std::string& line : lines) {
                // Lines for a number that is not connected are dropped.
                if (game.sessions().players()[number].connected) {
                    game.receive(number, line);
                }
            }
            break;
        }
        case 5: { // an announcement heard
            const std::size_t length = next();
            // The announcement's length is one byte, 0..255, cut at the input's end.
            const std::size_t end = std::min(size, at + length);
            announcement::parse(
                std::string_view(reinterpret_cast<const char*>(data + at), end - at));
            at = end;
            break;
        }
        case 6: // a departure
            game.departure(1 + next() % kMaxConnections);
            break;
        default: // time passes; the timers that run expire
            // Time advances by 0..12750 ms. Each enabled timer then expires once, in the order
            // pause, computer, turn.
            events.clock += next() * 50;
            if (game.pauseTimer().enabled) {
                game.pauseTimerExpired();
            }
            if (game.computerTimer().enabled) {
                game.computerTimerExpired();
            }
            if (game.turnTimer().enabled) {
                game.turnTimerExpired();
            }
            break;
        }
        checkCards(game);
    }
    return 0;
}
