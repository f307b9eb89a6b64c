/*
 * Exercises the player's hand through the TableModel fixture: host lines deal, take and mark
 * cards, choose and pass stand for the player's clicks, and each test reads back the shown order,
 * raised and received cards, sent lines, message boxes and sound cues.
 */
#include "tablemodel.h"

using Hand = TableModel;

namespace {

int receivedCount(const PlayerHand& hand) {
    int count = 0;
    for (int slot = 1; slot <= PlayerHand::kSlots; ++slot) {
        count += hand.received(slot) ? 1 : 0;
    }
    return count;
}

} // namespace

TEST_F(Hand, ADealtHandIsKeptSortedAtItsPlaces) {
    deal(1, "KH 2C QS 9D AC 3H 10S 5D 2S JC 7H 4D AH");
    // Shown order is clubs, diamonds, spades, hearts, each from the 2 up to the ace, whatever slot
    // a card came in.
    EXPECT_EQ(shownCards(), ::hand("2C JC AC 4D 5D 9D 2S 10S QS 3H 7H KH AH"));
    EXPECT_EQ(state.hand().places()[0], 2); // the two of clubs came in slot 2
    // A watcher's cards message changes nothing.
    host("CMD_mycards+5+1+3");
    EXPECT_EQ(shownCards().size(), 13u);
}

TEST_F(Hand, ChoosingThreeCardsToPassAndSendingThem) {
    deal(1, "KH 2C QS 9D AC 3H 10S 5D 2S JC 7H 4D AH");
    state.hand().choose(1); // no pass asked yet: nothing
    EXPECT_FALSE(state.hand().raised(1));
    host("CMD_passcards+1+2+");
    EXPECT_EQ(state.hand().passArrow(), 2);
    EXPECT_EQ(state.game().statusText(), "Choose 3 Cards to Pass.");
    state.hand().choose(1);
    state.hand().choose(3);
    // Two chosen keep the Pass button hidden; the third shows it.
    EXPECT_FALSE(state.hand().passButtonShown());
    state.hand().choose(13);
    EXPECT_TRUE(state.hand().passButtonShown());
    EXPECT_TRUE(state.hand().raised(3));
    // Choosing a chosen card again un-chooses it.
    state.hand().choose(3);
    EXPECT_FALSE(state.hand().raised(3));
    EXPECT_FALSE(state.hand().passButtonShown());
    state.hand().choose(5);
    // This would be a fourth card: it brings the box and raises nothing.
    state.hand().choose(6);
    EXPECT_EQ(boxes, std::vector<std::string>{"You have already selected 3 cards to pass"});
    EXPECT_EQ(state.hand().passSelection(), (std::array<int, 3>{1, 5, 13}));
    // Five clicks for the six choices after the ask: the refused fourth card sounds none, nor does
    // the choice made before the ask.
    EXPECT_EQ(cues, (std::vector<std::string>{"click", "click", "click", "click", "click"}));
    state.hand().pass();
    EXPECT_EQ(takeSent(), std::vector<std::string>{"CMD_passcards+1+1+5+13+"});
    EXPECT_FALSE(state.hand().passButtonShown());
    EXPECT_EQ(state.hand().passArrow(), 0);
    state.hand().pass();
    EXPECT_TRUE(sent.empty()) << "passing is closed";

    // The host takes them out; the three received cards are sorted in and
    // marked until each is played.
    host("CMD_passedcards+1+1+5+13+");
    EXPECT_EQ(shownCards().size(), 10u);
    // Slots 1, 5 and 13, emptied by the pass, take the three new cards, and only those slots are
    // marked received.
    host("CMD_mycards+1+1+2+5+20+13+38");
    EXPECT_EQ(shownCards(), ::hand("2C 3C JC 4D 5D 8D 9D 2S 10S QS KS 3H 7H"));
    for (int slot = 1; slot <= 13; ++slot) {
        EXPECT_EQ(state.hand().received(static_cast<std::size_t>(slot)),
                  slot == 1 || slot == 5 || slot == 13)
            << slot;
    }
    // Another seat's play leaves my marks alone even when its card number matches a marked slot.
    host({"CMD_nextplayer+2+0+", "CMD_heplayed+2+1+12+"});
    EXPECT_TRUE(state.hand().received(1)) << "another seat's card";
    // Slot 2 was not received, so the count stays at 3; slot 5 was, so below it drops to 2.
    host({"CMD_nextplayer+1+1+", "CMD_heplayed+1+2+12+", "CMD_heusecard+1+2+"});
    EXPECT_EQ(receivedCount(state.hand()), 3) << "a card of my own played";
    host({"CMD_tooktrick+1+1+", "CMD_nextplayer+1+0+", "CMD_heplayed+1+20+11+",
          "CMD_heusecard+1+5+"});
    EXPECT_EQ(receivedCount(state.hand()), 2) << "a received card played";
    EXPECT_FALSE(state.hand().received(5));
}

TEST_F(Hand, PlayingSendsOneCardForTwoQuickChoices) {
    deal(1, "KH 3C QS 9D AC 3H 10S 5D 2S JC 7H 4D AH");
    host({"CMD_tooktrick+1+1+", "CMD_nextplayer+1+0+"});
    state.hand().choose(2);
    // The second choice comes while the first is unanswered and sends nothing.
    state.hand().choose(5);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"CMD_playcard+1+2+"});
    EXPECT_TRUE(state.hand().raised(2));
    // Refused: the turn comes back and the next choice plays again.
    host("CMD_error+1+1+");
    state.hand().choose(5);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"CMD_playcard+1+5+"});
    EXPECT_FALSE(state.hand().raised(2));
    host("CMD_heusecard+1+5+");
    // placeOf gives -1 once the used slot is empty; another seat's used slot leaves my 12 cards.
    EXPECT_EQ(state.hand().placeOf(5), -1);
    EXPECT_EQ(shownCards().size(), 12u);
    host("CMD_heusecard+2+1+");
    EXPECT_EQ(shownCards().size(), 12u);
}

TEST_F(Hand, JustWatchingIgnoresTheHand) {
    deal(1, "KH 2C QS");
    // Just watching keeps my choices from sending; the second justwatching line lets them send
    // again.
    host({"CMD_nextplayer+1+0+", "CMD_justwatching+1+1"});
    state.hand().choose(2);
    EXPECT_TRUE(sent.empty());
    host("CMD_justwatching+1+2");
    state.hand().choose(2);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"CMD_playcard+1+2+"});
}

TEST_F(Hand, ACardTheRulesRefuseIsNotOfferedAndTheReasonIsShown) {
    deal(1, "KH 2C QS 9D AC 3H 10S 5D 2S JC 7H 4D AH");
    host("CMD_nextplayer+1+0+");
    cues.clear();
    // Slot 1 holds the king of hearts while the two of clubs, in slot 2, must lead: refused with a
    // reason, an error cue and the turn kept.
    state.hand().choose(1);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(state.hand().raised(1));
    EXPECT_EQ(state.game().statusText(), "You must lead the 2 of clubs.");
    EXPECT_EQ(cues, std::vector<std::string>{"error"});
    EXPECT_TRUE(state.game().myTurn()) << "still my turn";
    state.hand().choose(2);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"CMD_playcard+1+2+"});
}

TEST_F(Hand, ACardWithoutAFreePlaceIsNotPlaced) {
    deal(1, "2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC AC");
    // A new game clears the cards; the places stay taken until a round starts.
    host({"CMD_startgame+Me+100+0+", "CMD_mycards+1+1+40"});
    EXPECT_EQ(boxes, std::vector<std::string>{"no no"});
    EXPECT_TRUE(shownCards().empty());
    host({"CMD_startround+1+", "CMD_mycards+1+1+40"});
    EXPECT_EQ(shownCards(), std::vector<int>{40});
}

TEST_F(Hand, CardsAndSlotsOutOfRangeAreIgnored) {
    deal(1, "2C 3C");
    // Slots 14 and 0, cards 53 and -1, used slot 99 and passed slots 0, 14 and -3 fall outside
    // their ranges, changing nothing and opening no box.
    host({"CMD_mycards+1+14+5", "CMD_mycards+1+0+5", "CMD_mycards+1+3+53", "CMD_mycards+1+3+-1",
          "CMD_heusecard+1+99+", "CMD_passedcards+1+0+14+-3+"});
    EXPECT_EQ(shownCards(), ::hand("2C 3C"));
    EXPECT_TRUE(boxes.empty());
}
