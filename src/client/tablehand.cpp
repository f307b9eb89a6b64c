// The player's hand in the table's model: the cards dealt and received,
// passing, the cards the rules allow, and what the player chooses.
#include "tablestate.h"

#include "cards.h"
#include "legality.h"
#include "round.h"
#include "spoken.h"
#include "strong.h"

#include <algorithm>

void TableState::onMyCards(const Message& message) {
    // The message lists slot and card in pairs, and a trailing odd number is ignored. A card of 0
    // adds nothing, but the hand is still sorted.
    const std::vector<int>& pairs = message.list();
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const int slot = pairs[i];
        const int card = pairs[i + 1];
        if (card != 0) {
            addCard(slot, card);
            // After passing, the cards in this message are the received ones and are marked as
            // such. The flag is cleared at the end, so only the first cards message after passing
            // counts.
            if (m_expectingReceived && slot >= 1 && slot <= kSlots) {
                m_hand.received[static_cast<std::size_t>(slot)] = true;
            }
        }
        // Sorting runs after each pair, which keeps the places ordered by card number.
        sortHand();
    }
    m_expectingReceived = false;
}

void TableState::addCard(int slot, int card) {
    // Slots outside 1..kSlots and card numbers outside 1..52 are dropped without a message.
    if (slot < 1 || slot > kSlots || card < 1 || card > 52) {
        return;
    }
    // A slot holds one card, and a card stands in one slot: an old one goes.
    if (m_hand.cards.at(slot) != 0) {
        removeCard(slot);
    }
    if (const int other = m_hand.cards.slotOf(card); other != 0) {
        removeCard(other);
    }
    // places lists the occupied slots from the front, and 0 marks the free tail.
    const auto free = std::find(m_hand.places.begin(), m_hand.places.end(), 0);
    if (free == m_hand.places.end()) {
        // The host never sends a fourteenth card; none is placed outside.
        events().messageBox("no no");
        return;
    }
    // A place the slot kept from a game before goes, so no slot stands twice.
    if (const int stale = m_hand.placeOf(slot); stale >= 0) {
        // Shifting the rest left by one keeps the occupied slots packed at the front.
        std::copy(m_hand.places.begin() + stale + 1, m_hand.places.end(),
                  m_hand.places.begin() + stale);
        m_hand.places.back() = 0;
    }
    *std::find(m_hand.places.begin(), m_hand.places.end(), 0) = slot;
    m_hand.cards.put(slot, card);
    // A newly placed card starts lowered.
    m_hand.raised[static_cast<std::size_t>(slot)] = false;
}

void TableState::sortHand() {
    const int count = m_hand.count();
    // Only the occupied front of places is sorted, by card number, so the zero tail stays put.
    // Slots holding 40, 3 and 17 end up ordered 3, 17, 40.
    std::stable_sort(m_hand.places.begin(), m_hand.places.begin() + count,
                     [this](int a, int b) { return m_hand.cards.at(a) < m_hand.cards.at(b); });
}

void TableState::removeCard(int slot) {
    // A slot missing from places holds no card here, so removing it does nothing.
    const int place = m_hand.placeOf(slot);
    if (place < 0) {
        return;
    }
    std::copy(m_hand.places.begin() + place + 1, m_hand.places.end(),
              m_hand.places.begin() + place);
    m_hand.places.back() = 0;
    m_hand.cards.take(slot);
    m_hand.received[static_cast<std::size_t>(slot)] = false;
    // Any removal lowers every raised card, which clears a hint or a pass choice.
    lowerAll();
}

void TableState::lowerAll() {
    m_hand.raised.fill(false);
}

void TableState::onCardUsed(const Message& message) {
    // Only my own seat's used cards are removed, because other seats' hands are not held here.
    const auto [seat, slot] = message.numbers<2>();
    if (seat == m_mySeat) {
        removeCard(slot);
    }
}

void TableState::onPassCards(const Message& message) {
    const auto [seat, direction] = message.numbers<2>();
    m_passButtonShown = false;
    // Directions outside 1..3 become 0, which means no pass arrow.
    m_passArrow = direction >= 1 && direction <= 3 ? direction : 0;
    m_seen.passDirection = m_passArrow;
    if (seat == m_mySeat) {
        // The selection restarts with three empty entries, and the pass button appears only once
        // all three are filled.
        m_passSelection.fill(0);
        setStatus("Choose 3 Cards to Pass.");
        m_passingOpen = true;
        m_turnSeat = m_mySeat;
        events().sound(Cue::Click);
    } else {
        setStatus("Passing Cards..");
    }
}

void TableState::closePassing() {
    m_passingOpen = false;
    m_passButtonShown = false;
    m_passArrow = 0;
}

void TableState::onPassedCards(const Message& message) {
    // Whoever passed, the pass turn ends and passing closes on this client.
    m_turnSeat = 0;
    closePassing();
    const auto [seat, first, second, third] = message.numbers<4>();
    if (seat != m_mySeat) {
        return;
    }
    if (m_seen.passDirection != 0) {
        // The receiver is recorded only when a direction was known, and the seat view uses it.
        m_seen.passedTo = hearts::passReceiver(m_mySeat, m_seen.passDirection);
    }
    for (const int slot : {first, second, third}) {
        if (slot >= 1 && slot <= kSlots && m_hand.cards.at(slot) != 0) {
            // The card bits are recorded before removal, because removeCard empties the slot.
            m_seen.passed |= hearts::cardBit(m_hand.cards.at(slot));
        }
        removeCard(slot);
    }
    // The next cards message is then read as the cards received.
    m_expectingReceived = true;
}

hearts::SeatView TableState::seatView() const {
    hearts::SeatView view;
    view.seat = m_mySeat;
    view.hand = m_hand.cards;
    for (int seat = 1; seat <= kSeats; ++seat) {
        const auto at = static_cast<std::size_t>(seat);
        // My own count comes from the hand; the other seats' counts come from their seat records.
        view.cardsHeld[at] = seat == m_mySeat ? m_hand.cards.count() : this->seat(seat).cardsHeld;
        view.tricks[at] = this->seat(seat).tricks;
    }
    // Passed cards enter the view only when the receiver is known.
    if (m_seen.passedTo != 0) {
        view.passedTo = m_seen.passedTo;
        view.passedCards = m_seen.passed;
    }
    view.trickCards = m_trick.cards;
    view.points = m_seen.points;
    view.voidSuits = m_seen.voids;
    view.playedCards = m_seen.played;
    view.trick = trickState();
    return view;
}

hearts::TrickState TableState::trickState() const {
    hearts::TrickState at;
    at.leader = m_trick.leader;
    at.ledCard = m_trick.ledCard();
    at.pointsTaker = m_seen.pointsTaker;
    at.jackTaker = m_seen.jackTaker;
    at.firstTrick = m_tricksDone == 0;
    // Leading the two of clubs is required only on the first trick, only while nothing has been
    // played to it, and only from the hand that holds it.
    at.leadTwoOfClubs = at.firstTrick && m_trick.empty() && m_hand.cards.holds(hearts::kTwoOfClubs);
    at.heartsBroken = m_heartsBroken;
    at.safeFirstTrick = m_safe;
    at.rules = m_houseRules;
    return at;
}

int TableState::hintSlot() const {
    // There is no hint outside play, out of turn, while watching or with an empty hand, and 0
    // stands for no slot.
    if (!playing() || !myTurn() || m_justWatching || m_hand.cards.count() == 0) {
        return 0;
    }
    const hearts::SeatView view = seatView();
    // The same moment gives the same hint.
    const hearts::Card card = hearts::strongCard(view, view.playedCards ^ m_hand.cards.held());
    // kNoCard maps to 0, the same no-hint value returned above.
    return card == hearts::kNoCard ? 0 : m_hand.cards.slotOf(card);
}

int TableState::showHint(bool allowed) {
    if (!allowed) {
        setStatus("The host of this table does not allow hints.", false);
        events().changed();
        return 0;
    }
    const int slot = hintSlot();
    if (slot == 0) {
        return 0;
    }
    lowerAll();
    // Only the hinted card is raised, after all the others are lowered.
    m_hand.raised[static_cast<std::size_t>(slot)] = true;
    const std::string sentence = "Hint: " + spoken::cardInSentence(m_hand.cards.at(slot)) + ".";
    setStatus(sentence, false);
    events().announce(sentence);
    events().changed();
    return slot;
}

bool TableState::mayPlay(int slot) const {
    return refusalOf(slot) == hearts::Refusal::None;
}

hearts::Refusal TableState::refusalOf(int slot) const {
    // Outside play, or for a slot out of range, nothing is refused, so mayPlay returns true in
    // those cases.
    if (!playing() || slot < 1 || slot > kSlots) {
        return hearts::Refusal::None;
    }
    return hearts::refusal(m_hand.cards.held(), m_hand.cards.at(slot), trickState());
}

// --- the player's input ---

void TableState::setHostFlag(bool host) {
    m_hostFlag = host;
    // Only the host is shown the start button.
    m_startButtonShown = host;
    events().changed();
}

void TableState::togglePass(int slot) {
    // raised is a reference, so the changes below raise or lower the card itself.
    auto& raised = m_hand.raised[static_cast<std::size_t>(slot)];
    const auto chosen = std::find(m_passSelection.begin(), m_passSelection.end(), slot);
    // Choosing a selected card again deselects it and hides the pass button, since fewer than
    // three are now chosen.
    if (chosen != m_passSelection.end()) {
        raised = false;
        *chosen = 0;
        m_passButtonShown = false;
        return;
    }
    const auto free = std::find(m_passSelection.begin(), m_passSelection.end(), 0);
    if (free == m_passSelection.end()) {
        events().messageBox("You have already selected 3 cards to pass");
        return;
    }
    raised = true;
    *free = slot;
    // The button shows once no entry is 0, that is, as soon as the third card is chosen.
    m_passButtonShown =
        std::find(m_passSelection.begin(), m_passSelection.end(), 0) == m_passSelection.end();
    events().sound(Cue::Click);
}

void TableState::sendPlay(int slot) {
    lowerAll();
    // The played card stays raised, and the turn seat is cleared once the play is sent.
    m_hand.raised[static_cast<std::size_t>(slot)] = true;
    events().sound(Cue::Click);
    events().send(protocol::build(protocol::Command::Playcard, m_mySeat, slot));
    m_turnSeat = 0;
}

void TableState::chooseCard(int slot) {
    // Slots not in the hand are ignored, and so are choices made while watching, disconnected or
    // out of turn.
    if (m_justWatching || m_hand.placeOf(slot) < 0 || !m_connected || !myTurn()) {
        return;
    }
    // While passing is open, a choice toggles the card in the pass selection instead of playing
    // it.
    if (m_passingOpen) {
        togglePass(slot);
    } else if (const hearts::Refusal refusal = refusalOf(slot); refusal != hearts::Refusal::None) {
        // A card the rules refuse is not offered to the host: the player is
        // told why at once and chooses again.
        setStatus(hearts::refusalText(static_cast<int>(refusal)));
        events().sound(Cue::Error);
    } else {
        sendPlay(slot);
    }
    events().changed();
}

void TableState::passButton() {
    if (m_passingOpen && myTurn() && m_connected) {
        // The pass is sent only when passing is open, it is my turn and the client is connected,
        // but passing closes locally in every case.
        events().send(protocol::build(protocol::Command::Passcards, m_mySeat, m_passSelection[0],
                                      m_passSelection[1], m_passSelection[2]));
    }
    m_turnSeat = 0;
    closePassing();
    events().changed();
}

void TableState::startButton() {
    if (m_connected) {
        events().startDialogRequested();
    } else {
        events().messageBox("You are not connected");
    }
}

void TableState::justWatchClicked() {
    // Only a seated, connected player can switch, and the request flips the current watching
    // state.
    if (!m_connected || !seated()) {
        return;
    }
    const protocol::WatchMode mode =
        m_justWatching ? protocol::WatchMode::Play : protocol::WatchMode::Watch;
    events().send(
        protocol::build(protocol::Command::Justwatch, m_mySeat, protocol::modeText(mode)));
}

void TableState::kickConnection(int number) {
    // Only the host, while connected, can ask for a connection to be removed.
    if (m_hostFlag && m_connected) {
        events().send(protocol::build(protocol::Command::Kickhim, m_mySeat, number));
    }
}

void TableState::setSeatWatching(int seat, protocol::WatchMode mode) {
    if (m_connected && isSeat(seat)) {
        events().send(
            protocol::build(protocol::Command::Justwatch, seat, protocol::modeText(mode)));
    }
}

void TableState::setBotSpeed(int ms) {
    // Any speed other than 2000 or 500 ms falls back to 1000, so 750 becomes 1000.
    m_botSpeed = ms == 2000 || ms == 500 ? ms : 1000;
    events().changed();
}

void TableState::chooseBotSpeed(int ms) {
    setBotSpeed(ms);
    // The speed is applied locally first and is sent, already normalised, only when connected.
    if (m_connected) {
        events().send(protocol::build(protocol::Command::Botspeed, m_mySeat, m_botSpeed));
    }
}

void TableState::sendStartGame(const std::string& playTo, int safe,
                               const hearts::HouseRules& rules) {
    // The starter's name stands before other fields: a "+" in it would break them.
    std::string name = m_playerName;
    std::replace(name.begin(), name.end(), '+', ' ');
    // A standard game sends no house rules code; other rules add it as the last field.
    events().send(rules.standard()
                      ? protocol::build(protocol::Command::Startgame, name, playTo, safe)
                      : protocol::build(protocol::Command::Startgame, name, playTo, safe,
                                        hearts::houseRulesCode(rules)));
}
