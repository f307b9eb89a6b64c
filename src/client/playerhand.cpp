// My hand: the cards dealt and received, passing, the cards the rules
// allow, what the player chooses, and a hint.
#include "playerhand.h"

#include "cards.h"
#include "gameinplay.h"
#include "players.h"
#include "round.h"
#include "spoken.h"
#include "strong.h"
#include "tablepeople.h"

#include <algorithm>

// Keeps pointers to the three objects, which must outlive the hand.
PlayerHand::PlayerHand(TableEvents& events, const TablePeople& people, GameInPlay& game)
    : m_events(&events), m_people(&people), m_game(&game) {}

// Counts the taken places; as they form an unbroken run from place 0, the count is also the index
// of the first free place.
int PlayerHand::count() const {
    return static_cast<int>(
        std::count_if(m_places.begin(), m_places.end(), [](int slot) { return slot != 0; }));
}

// Answers -1 for slot 0 or a slot with no place; the slot != 0 test keeps slot 0 from matching a
// free place.
int PlayerHand::placeOf(int slot) const {
    for (int place = 0; place < kPlaces; ++place) {
        if (slot != 0 && m_places[static_cast<std::size_t>(place)] == slot) {
            return place;
        }
    }
    return -1;
}

// Clears the places, cards, raised and received marks, and the pass record, so a new deal fills an
// empty row.
void PlayerHand::startRound() {
    m_places.fill(0);
    m_cards.clear();
    m_raised.fill(false);
    m_received.fill(false);
    m_expectingReceived = false;
    m_passDirection = 0;
    m_passedTo = 0;
    m_passed = 0;
}

// The places stay taken; addCard later drops a slot's stale place before placing it again.
void PlayerHand::clearCards() {
    m_cards.clear();
    closePassing();
}

// The list is slot, card pairs: [3, 14, 7, 40] puts card 14 in slot 3 and card 40 in slot 7. A
// trailing odd number is ignored and a card 0 is skipped. Cards that follow my pass are marked
// received and announced as received, others as dealt.
void PlayerHand::onMyCards(const protocol::Message& message) {
    const std::vector<int>& pairs = message.list();
    TableMove arrived;
    arrived.kind = m_expectingReceived ? TableMove::Kind::Received : TableMove::Kind::Dealt;
    arrived.direction = m_passDirection;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const int slot = pairs[i];
        const int card = pairs[i + 1];
        if (card != 0) {
            addCard(slot, card);
            if (m_expectingReceived && inHand(slot)) {
                m_received[static_cast<std::size_t>(slot)] = true;
            }
            arrived.cards.push_back(card);
        }
        // The row is sorted after each pair, so each new card lands in order before the next is
        // placed.
        sortHand();
    }
    // Only the first cards message after my pass counts as the received cards.
    m_expectingReceived = false;
    if (!arrived.cards.empty()) {
        events().moved(arrived);
    }
}

void PlayerHand::addCard(int slot, int card) {
    // A slot outside 1..13 or a card outside 1..52 is dropped.
    if (!inHand(slot) || card < 1 || card > 52) {
        return;
    }
    // A slot holds one card, and a card stands in one slot: an old one goes.
    if (m_cards.at(slot) != 0) {
        removeCard(slot);
    }
    // The same card arriving in a new slot leaves its old slot.
    if (const int other = m_cards.slotOf(card); other != 0) {
        removeCard(other);
    }
    const auto free = std::find(m_places.begin(), m_places.end(), 0);
    if (free == m_places.end()) {
        // The host never sends a fourteenth card; none is placed outside.
        events().messageBox("no no");
        return;
    }
    // A place the slot kept from a game before goes, so no slot stands twice.
    if (const int stale = placeOf(slot); stale >= 0) {
        std::copy(m_places.begin() + stale + 1, m_places.end(), m_places.begin() + stale);
        m_places.back() = 0;
    }
    *std::find(m_places.begin(), m_places.end(), 0) = slot;
    m_cards.put(slot, card);
    m_raised[static_cast<std::size_t>(slot)] = false;
}

void PlayerHand::sortHand() {
    // Only the taken run is sorted, by card number ascending, so the free places stay at the end.
    std::stable_sort(m_places.begin(), m_places.begin() + count(),
                     [this](int a, int b) { return m_cards.at(a) < m_cards.at(b); });
}

void PlayerHand::removeCard(int slot) {
    const int place = placeOf(slot);
    if (place < 0) {
        return;
    }
    // Shifting the later places left keeps the taken run unbroken; lowerAll then drops every
    // raise, not only this slot's.
    std::copy(m_places.begin() + place + 1, m_places.end(), m_places.begin() + place);
    m_places.back() = 0;
    m_cards.take(slot);
    m_received[static_cast<std::size_t>(slot)] = false;
    lowerAll();
}

void PlayerHand::lowerAll() {
    m_raised.fill(false);
}

void PlayerHand::onCardUsed(const protocol::Message& message) {
    const auto [seat, slot] = message.numbers<2>();
    // Other seats' plays leave my hand as it is.
    if (seat == m_people->mySeat()) {
        removeCard(slot);
    }
}

void PlayerHand::onPassCards(const protocol::Message& message) {
    const auto [seat, direction] = message.numbers<2>();
    m_passButtonShown = false;
    // A direction outside 1..3 becomes 0: no arrow, and no receiver is worked out later.
    m_passArrow = direction >= 1 && direction <= 3 ? direction : 0;
    m_passDirection = m_passArrow;
    // Only my seat gets to choose; the selection is emptied and the turn set to me, which choose()
    // and showHint() test.
    if (seat == m_people->mySeat()) {
        m_passSelection.fill(0);
        m_game->setStatus("Choose 3 Cards to Pass.");
        m_passingOpen = true;
        m_game->setTurnSeat(seat);
        events().sound(Cue::Click);
    } else {
        m_game->setStatus("Passing cards\u2026");
    }
}

void PlayerHand::closePassing() {
    m_passingOpen = false;
    m_passButtonShown = false;
    m_passArrow = 0;
}

// Records whom my three went to and which cards (as a bit mask), announces the move, removes them,
// and marks the next cards message as the received ones.
void PlayerHand::onPassedCards(const protocol::Message& message) {
    m_game->setTurnSeat(0);
    closePassing();
    const auto [seat, first, second, third] = message.numbers<4>();
    if (seat != m_people->mySeat()) {
        return;
    }
    if (m_passDirection != 0) {
        m_passedTo = hearts::passReceiver(seat, m_passDirection);
    }
    TableMove passed;
    passed.kind = TableMove::Kind::Passed;
    passed.direction = m_passDirection;
    for (const int slot : {first, second, third}) {
        if (inHand(slot) && m_cards.at(slot) != 0) {
            m_passed |= hearts::cardBit(m_cards.at(slot));
            passed.cards.push_back(m_cards.at(slot));
        }
    }
    // With direction 0 nothing moves, so no move is announced.
    if (m_passDirection != 0 && !passed.cards.empty()) {
        events().moved(passed);
    }
    // The cards are read before they are removed, as removeCard empties the slot.
    for (const int slot : {first, second, third}) {
        removeCard(slot);
    }
    m_expectingReceived = true;
}

hearts::TrickState PlayerHand::trickState() const {
    const GameInPlay::Trick& trick = m_game->trick();
    hearts::TrickState at;
    at.leader = trick.leader;
    at.ledCard = trick.ledCard();
    at.pointsTaker = m_game->seen().pointsTaker;
    at.jackTaker = m_game->seen().jackTaker;
    at.firstTrick = m_game->tricksDone() == 0;
    // Leading the two of clubs is required only on the first trick, with no card down yet, and
    // when my hand holds it.
    at.leadTwoOfClubs = at.firstTrick && trick.empty() && m_cards.holds(hearts::kTwoOfClubs);
    at.heartsBroken = m_game->heartsBroken();
    at.safeFirstTrick = m_game->safeShown();
    at.rules = m_game->houseRules();
    return at;
}

hearts::SeatView PlayerHand::seatView() const {
    const int mySeat = m_people->mySeat();
    hearts::SeatView view;
    view.seat = mySeat;
    view.hand = m_cards;
    for (int seat = 1; seat <= hearts::kSeats; ++seat) {
        const auto at = static_cast<std::size_t>(seat);
        // My own count comes from my cards; the other seats' counts come from the game's record.
        view.cardsHeld[at] = seat == mySeat ? m_cards.count() : m_game->seat(seat).cardsHeld;
        view.tricks[at] = m_game->seat(seat).tricks;
    }
    // The pass is known only after onPassedCards ran with a direction; before that, the view
    // carries no passed cards.
    if (m_passedTo != 0) {
        view.passedTo = m_passedTo;
        view.passedCards = m_passed;
    }
    view.trickCards = m_game->trick().cards;
    view.points = m_game->seen().points;
    view.voidSuits = m_game->seen().voids;
    view.doubted = m_game->seen().doubted;
    view.playedCards = m_game->seen().played;
    view.trick = trickState();
    return view;
}

bool PlayerHand::playing() const {
    return m_game->myTurn() && !m_passingOpen;
}

int PlayerHand::hintSlot() const {
    if (!playing() || m_people->justWatching() || m_cards.count() == 0) {
        return 0;
    }
    const hearts::SeatView view = seatView();
    // The same moment gives the same hint.
    const hearts::Card card = hearts::strongCard(view, view.playedCards ^ m_cards.held());
    // When the Strong player finds no card, the answer is 0, as for no hint.
    return card == hearts::kNoCard ? 0 : m_cards.slotOf(card);
}

std::array<int, 3> PlayerHand::passHint() const {
    return hearts::untimedStrongPass(hearts::PassSituation{m_cards, m_people->mySeat(),
                                                           m_passDirection, m_game->houseRules(),
                                                           m_game->safeShown()},
                                     m_cards.held());
}

// Replaces any chosen cards with the hint's three, raises them and shows the Pass button, as three
// are chosen.
int PlayerHand::showPassHint() {
    if (m_people->justWatching() || m_cards.count() == 0) {
        return 0;
    }
    // The three the Strong player would pass, chosen in place of any chosen.
    const std::array<int, 3> slots = passHint();
    lowerAll();
    m_passSelection = slots;
    std::string cards;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        m_raised[static_cast<std::size_t>(slots[i])] = true;
        // Joins the names as "A, B and C": nothing before the first, " and " before the last, ", "
        // between.
        cards.append(i == 0                  ? ""
                     : i + 1 == slots.size() ? " and "
                                             : ", ")
            .append(spoken::cardInSentence(m_cards.at(slots[i])));
    }
    m_passButtonShown = true;
    const std::string sentence = "Hint: pass " + cards + ".";
    m_game->setStatus(sentence, false);
    events().announce(sentence);
    events().changed();
    return slots[0];
}

int PlayerHand::showHint(bool allowed) {
    if (!allowed) {
        m_game->setStatus("The host of this table does not allow hints.", false);
        events().changed();
        return 0;
    }
    // During passing, onPassCards made my seat the turn seat, so myTurn() marks my part in the
    // pass.
    if (m_passingOpen && m_game->myTurn()) {
        return showPassHint();
    }
    const int slot = hintSlot();
    if (slot == 0) {
        return 0;
    }
    lowerAll();
    m_raised[static_cast<std::size_t>(slot)] = true;
    const std::string sentence = "Hint: " + spoken::cardInSentence(m_cards.at(slot)) + ".";
    m_game->setStatus(sentence, false);
    events().announce(sentence);
    events().changed();
    return slot;
}

bool PlayerHand::mayPlay(int slot) const {
    return refusalOf(slot) == hearts::Refusal::None;
}

hearts::Refusal PlayerHand::refusalOf(int slot) const {
    // Outside my turn nothing is refused, so mayPlay is true then, and the host stays the judge of
    // the play.
    if (!playing() || !inHand(slot)) {
        return hearts::Refusal::None;
    }
    return hearts::refusal(m_cards.held(), m_cards.at(slot), trickState());
}

// A chosen card is unchosen and the Pass button hidden; otherwise the card takes a free entry, and
// the button shows once all three are filled. A fourth choice is refused with a message.
void PlayerHand::togglePass(int slot) {
    auto& raised = m_raised[static_cast<std::size_t>(slot)];
    const auto chosen = std::find(m_passSelection.begin(), m_passSelection.end(), slot);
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
    m_passButtonShown =
        std::find(m_passSelection.begin(), m_passSelection.end(), 0) == m_passSelection.end();
    events().sound(Cue::Click);
}

// Raises only the played card, adds the turn number when the host offers turns, and clears the
// turn seat until the host sets it again.
void PlayerHand::sendPlay(int slot) {
    lowerAll();
    m_raised[static_cast<std::size_t>(slot)] = true;
    events().sound(Cue::Click);
    events().send(m_people->turnsOffered()
                      ? protocol::build(protocol::Command::Playcard, m_people->mySeat(), slot,
                                        m_game->turnNumber())
                      : protocol::build(protocol::Command::Playcard, m_people->mySeat(), slot));
    m_game->setTurnSeat(0);
}

void PlayerHand::choose(int slot) {
    // Watchers, cards not in the row, a lost connection or another seat's turn leave the choice
    // without effect.
    if (m_people->justWatching() || placeOf(slot) < 0 || !m_people->connected() ||
        !m_game->myTurn()) {
        return;
    }
    if (m_passingOpen) {
        togglePass(slot);
    } else if (const hearts::Refusal refusal = refusalOf(slot); refusal != hearts::Refusal::None) {
        // A card the rules refuse is not offered to the host: the player is
        // told why at once and chooses again.
        m_game->setStatus(hearts::refusalText(static_cast<int>(refusal)));
        events().sound(Cue::Error);
    } else {
        sendPlay(slot);
    }
    events().changed();
}

// Sends the three chosen slots only while passing is open on my turn and connected; the turn and
// passing close in any case.
void PlayerHand::pass() {
    if (m_passingOpen && m_game->myTurn() && m_people->connected()) {
        events().send(protocol::build(protocol::Command::Passcards, m_people->mySeat(),
                                      m_passSelection[0], m_passSelection[1], m_passSelection[2]));
    }
    m_game->setTurnSeat(0);
    closePassing();
    events().changed();
}
