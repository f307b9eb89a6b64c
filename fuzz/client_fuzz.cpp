// The client's dispatch: host lines, and the player's input between them,
// into the table's model. Promises: the hand holds each slot once and at
// most thirteen cards; the seat numbers drawn stay in range.
#include "fuzzing.h"
#include "tablestate.h"

#include <set>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

// Each input gets a fresh TableState and is split at newlines into lines. After every line,
// whether it was input or a host line, the hand's slots, the turn mark, the trick count, each
// seat's position and each seat's cards held are checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TableState state;
    state.people().setPlayerName("Fuzz");
    state.setHostFlag(true);
    std::size_t at = 0;
    while (at < size) {
        std::string line;
        while (at < size && data[at] != '\n') {
            line += static_cast<char>(data[at++]);
        }
        // Steps past the newline. When the input ends without one, `at` passes `size` and the
        // outer loop stops.
        ++at;
        // "!" lines are the player's input.
        if (!line.empty() && line[0] == '!') {
            // The second byte modulo 16 gives 0..15, and the line's length modulo 6 picks the
            // action. For example, "!A" gives 65 % 16 = 1, and its length 2 chooses
            // justWatchClicked.
            const int value = line.size() > 1 ? static_cast<unsigned char>(line[1]) % 16 : 0;
            switch (line.size() % 6) {
            case 0:
                state.hand().choose(value);
                break;
            case 1:
                state.hand().pass();
                break;
            case 2:
                state.people().justWatchClicked();
                break;
            case 3:
                // Speeds run from 0 to 15 * 250 = 3750 ms.
                state.game().chooseBotSpeed(value * 250);
                break;
            case 4:
                state.reset();
                break;
            default:
                state.hostClosed();
                break;
            }
        } else {
            state.apply(line);
        }
        std::set<int> slots;
        for (int slot : state.hand().places()) {
            require(slot >= 0 && slot <= PlayerHand::kSlots);
            // Slot 0 may appear any number of times; only nonzero slots must be distinct.
            if (slot != 0) {
                require(slots.insert(slot).second);
            }
        }
        require(state.game().turnMark() >= 0 && state.game().turnMark() <= TableState::kSeats);
        require(state.game().trick().count >= 0 &&
                state.game().trick().count <= TableState::kSeats);
        for (int seat = 1; seat <= TableState::kSeats; ++seat) {
            require(state.people().seatMap().position(seat) >= 1 &&
                    state.people().seatMap().position(seat) <= 4);
            require(state.game().seat(seat).cardsHeld >= 0 &&
                    state.game().seat(seat).cardsHeld <= 13);
        }
    }
    return 0;
}
