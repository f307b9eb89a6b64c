#pragma once

#include "hand.h"
#include "legality.h"
#include "protocol.h"
#include "seatview.h"
#include "tableevents.h"

#include <array>
#include <string>

class GameInPlay;
class TablePeople;

// My hand as this client holds it: its cards by slot and where each stands
// (sorted, from the left), the raised ones and the ones received in the
// pass, the cards chosen to pass and to whom they went, and what the
// player chooses: a card to pass or to play, the pass itself, a hint.
class PlayerHand {
public:
    static constexpr int kPlaces = 13;
    static constexpr int kSlots = 13;

    PlayerHand(TableEvents& events, const TablePeople& people, GameInPlay& game);

    // --- the host's messages ---
    void onMyCards(const protocol::Message& message);
    void onPassCards(const protocol::Message& message);
    void onPassedCards(const protocol::Message& message);
    void onCardUsed(const protocol::Message& message);
    // A round starts: no cards, no passing yet.
    void startRound();
    // A game starts: the cards go; their places stay taken until a round
    // starts.
    void clearCards();
    // Passing is over (or the host gone): no choosing, no arrow.
    void closePassing();
    // Play has begun: the passing's arrow, which a watcher still shows, goes.
    void playBegun() { m_passArrow = 0; }

    // --- the player's input ---
    // A card chosen by click or key: chosen to pass, or played.
    void choose(int slot);
    // Passes the three cards chosen.
    void pass();
    // Raises the hint's card and says which it is; answers its slot, or 0
    // when there is none or (saying so) when hints are not allowed here.
    int showHint(bool allowed);

    // --- what the views draw ---
    // The slot at each place 0..12 from the left; 0 = free. The taken
    // places form an unbroken run from place 0, sorted by card.
    const std::array<int, kPlaces>& places() const { return m_places; }
    const hearts::Hand& cards() const { return m_cards; }
    bool raised(int slot) const { return inHand(slot) && m_raised[static_cast<std::size_t>(slot)]; }
    bool received(int slot) const {
        return inHand(slot) && m_received[static_cast<std::size_t>(slot)];
    }
    int count() const;
    int placeOf(int slot) const;
    const std::array<int, 3>& passSelection() const { return m_passSelection; }
    bool passingOpen() const { return m_passingOpen; }
    // The passing arrow shown: 1 left, 2 right, 3 across, 0 none.
    int passArrow() const { return m_passArrow; }
    bool passButtonShown() const { return m_passButtonShown; }
    // My turn to play a card.
    bool playing() const;
    // Whether the player may play the card in a slot now, as far as this
    // client knows; the host stays the judge. True whenever it is not my
    // turn to play.
    bool mayPlay(int slot) const;
    // Why the rules refuse the card in a slot now, as far as this client
    // knows; None when they do not, or when it is not my turn to play.
    hearts::Refusal refusalOf(int slot) const;
    // Where the round's play stands for my next card, as far as I know:
    // what the rules judge my card by.
    hearts::TrickState trickState() const;
    // What my seat knows of the round now, as the Strong player reads it.
    hearts::SeatView seatView() const;
    // The slot of the card the Strong player would play in my place now,
    // from what my seat knows alone; 0 when it is not my turn to play.
    int hintSlot() const;
    // The three slots the Strong player would pass from my hand, its pass
    // searched over all its deals whatever the time (the same hand, the
    // same hint).
    std::array<int, 3> passHint() const;

private:
    static bool inHand(int slot) { return slot >= 1 && slot <= kSlots; }
    void addCard(int slot, int card);
    void sortHand();
    void removeCard(int slot);
    void lowerAll();
    // During the pass: the three cards the Strong player would pass are
    // chosen, raised and said; answers the first one's slot.
    int showPassHint();
    void sendPlay(int slot);
    void togglePass(int slot);
    TableEvents& events() const { return *m_events; }

    TableEvents* m_events;
    const TablePeople* m_people;
    GameInPlay* m_game;
    std::array<int, kPlaces> m_places{};
    hearts::Hand m_cards;                      // card by slot 1..13
    std::array<bool, kSlots + 1> m_raised{};   // raised cards by slot
    std::array<bool, kSlots + 1> m_received{}; // received in the pass
    std::array<int, 3> m_passSelection{};
    bool m_passingOpen = false;
    int m_passArrow = 0;
    bool m_passButtonShown = false;
    // Cards that come after my pass was taken are the received ones.
    bool m_expectingReceived = false;
    // The round's passing direction, who got my three cards and which.
    int m_passDirection = 0;
    int m_passedTo = 0;
    hearts::CardMask m_passed = 0;
};
