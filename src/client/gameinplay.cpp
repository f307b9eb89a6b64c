// The game in play as the host tells it: its start, rounds, turns, cards
// played, tricks, scores, the winner, and the table told to someone who
// comes in.
#include "gameinplay.h"

#include "inference.h"
#include "legality.h"
#include "round.h"
#include "spoken.h"
#include "tablepeople.h"
#include "wiremessage.h"

#include <algorithm>

GameInPlay::GameInPlay(TableEvents& events, const TablePeople& people)
    : m_events(&events), m_people(&people) {}

bool GameInPlay::myTurn() const {
    // When not seated it is never my turn, whatever the turn seat.
    return m_people->seated() && m_turnSeat == m_people->mySeat();
}

void GameInPlay::setStatus(std::string text, bool announced) {
    // An unchanged status is neither stored again nor announced, so a repeated message does not
    // repeat the announcement.
    if (text == m_statusText) {
        return;
    }
    m_statusText = std::move(text);
    if (announced) {
        events().announce(m_statusText);
    }
}

void GameInPlay::hostClosed() {
    // Clears the turn, the start button and the round scores so the table shows nothing pending
    // once the host is gone.
    m_turnSeat = 0;
    m_turnMark = 0;
    m_startButtonShown = false;
    m_roundScoresShown = false;
    setStatus("The host has closed the table.");
}

void GameInPlay::onStartGame(const protocol::Message& message) {
    const std::string& starter = message.text(0);
    const std::string& playTo = message.text(1);
    const std::string& safe = message.text(2);
    m_startButtonShown = false;
    m_roundScoresShown = false;
    for (int seat = 1; seat <= kSeats; ++seat) {
        // A new game's marks; the backs held stay until its round is dealt.
        Seat fresh;
        fresh.cardsHeld = this->seat(seat).cardsHeld;
        seatAt(seat) = fresh;
    }
    m_turnMark = 0;
    m_trick = Trick{};
    // m_safe holds only when the third field is exactly "1".
    m_safe = safe == "1";
    // The standard game, and no hints, unless the host says otherwise next.
    m_houseRules = hearts::HouseRules{};
    m_hintsAllowed = false;
    m_playToText = playTo;
    // My own start reads as I would say it; the host's text is the name.
    events().statusLine(protocol::statusLine(starter == m_people->playerName()
                                                 ? std::string("You have started a game.")
                                                 : starter + " has started a game."));
    m_gameRunning = true;
    // The round history starts empty, so the standings count only this game's rounds.
    m_rounds.clear();
    m_lastTrick = Trick{};
    // Clears any earlier commitment: a DealCommit must arrive after this StartGame, or it is lost.
    m_deals.gameStarted();
}

void GameInPlay::onDealCommit(const protocol::Message& message) {
    m_deals.committed(message.text(0));
    events().changed();
}

void GameInPlay::onDealSecret(const protocol::Message& message) {
    // Without a commitment the secret is ignored: no status line and no redraw.
    if (m_deals.revealed(message.text(0)) == DealCheck::Verdict::Unchecked) {
        return;
    }
    events().statusLine(protocol::statusLine(m_deals.sentence()));
    events().changed();
}

void GameInPlay::onHouseRules(const protocol::Message& message) {
    // Replaces the standard rules set by onStartGame, so it must follow that message.
    m_houseRules = hearts::houseRulesFromCode(message.text(0));
}

void GameInPlay::onRoundSeen(const protocol::Message& message) {
    // Six numbers: the queen taker, points taker, jack taker, a hearts-broken flag of 1, and the
    // played cards split into a low and a high half.
    const auto [queen, pointsTaker, jackTaker, broken, low, high] = message.numbers<6>();
    m_queenTaker = queen;
    m_seen.pointsTaker = pointsTaker;
    m_seen.jackTaker = jackTaker;
    m_heartsBroken = broken == 1;
    // Card bits start at bit 1, so the low half is shifted up by one and the high half by one plus
    // kCardHalfBits; bit 0 stays clear.
    m_seen.played =
        (hearts::CardMask(static_cast<unsigned>(low)) << 1) |
        (hearts::CardMask(static_cast<unsigned>(high)) << (1 + protocol::kCardHalfBits));
    const std::vector<int>& groups = message.list();
    // The list comes in triples of seat, points and void mask; a trailing partial triple is
    // ignored.
    for (std::size_t i = 0; i + 2 < groups.size(); i += 3) {
        const auto seat = static_cast<std::size_t>(groups[i]);
        m_seen.points[seat] = groups[i + 1];
        m_seen.voids[seat] = static_cast<std::uint8_t>(groups[i + 2]);
    }
    events().changed();
}

void GameInPlay::onHints(const protocol::Message& message) {
    // Only the value 1 allows hints.
    m_hintsAllowed = message.number(0) == 1;
}

void GameInPlay::onStartRound(const protocol::Message& message) {
    // The round number is kept as text; roundsFirstTurn parses it back.
    m_roundText = std::to_string(message.number(0));
    for (int seat = 1; seat <= kSeats; ++seat) {
        Seat& s = seatAt(seat);
        // Only other seats show backs; my own seat shows none.
        s.backsShown = seat != m_people->mySeat();
        s.cardsHeld = kSlots;
        s.tricks = 0;
        s.taken = 0;
        s.takenShown = false;
        s.trickWinner = false;
        s.moon = false;
    }
    m_trick = Trick{};
    m_tricksDone = 0;
    m_cardsPlayed = 0;
    m_heartsBroken = false;
    m_roundScoresShown = false;
    m_queenTaker = 0;
    m_seen = Seen{};
    events().moved(TableMove{});
    std::string said = "Round " + m_roundText;
    // The play-to text is added only when the host gave one, giving for example "Round 2, playing
    // to 100."
    if (!m_playToText.empty()) {
        said.append(", playing to ").append(m_playToText);
    }
    events().announce(said + ".");
}

void GameInPlay::clearTrickMarks() {
    // The sweep flies only when the trick has cards and a taker at a real seat; the marks are
    // cleared either way.
    if (!m_trick.empty() && TablePeople::isSeat(m_trick.taker)) {
        TableMove sweep;
        sweep.kind = TableMove::Kind::Swept;
        sweep.seat = m_trick.taker;
        sweep.trick = m_trick.cards;
        events().moved(sweep);
    }
    m_trick = Trick{};
    for (int seat = 1; seat <= kSeats; ++seat) {
        Seat& s = seatAt(seat);
        s.trickWinner = false;
        s.takenShown = false;
    }
}

void GameInPlay::sweepTrick() {
    // Does nothing until trickTaken() holds, so an earlier call leaves the cards on the table.
    if (trickTaken()) {
        clearTrickMarks();
        events().changed();
    }
}

void GameInPlay::onNextPlayer(const protocol::Message& message) {
    const auto [seat, led] = message.numbers<2>();
    m_turnSeat = seat;
    // A second number of 0 starts a new trick, so the last trick is swept first.
    if (led == 0) {
        clearTrickMarks();
    }
    // Cleared before the seat check, so a seat out of range leaves no turn mark.
    m_turnMark = 0;
    if (!TablePeople::isSeat(seat)) {
        return;
    }
    m_turnMark = seat;
    if (seat == m_people->mySeat()) {
        events().myTurnCame();
        setStatus("Your Turn.");
        // The turn cue sounds only when enabled, in its new or old form as the option says.
        if (m_options.cues.turn) {
            events().sound(m_options.turnSoundNew ? Cue::TurnNew : Cue::Turn);
        }
    } else {
        setStatus(m_people->seatName(seat) + "'s turn.");
    }
}

int GameInPlay::roundsFirstTurn() const {
    int round = 0;
    // An unreadable or non-positive round counts as round 1, whose first turn is 0; round 3 starts
    // at 2 times kTurnsPerRound.
    if (!wire::parseInt(m_roundText, round) || round < 1) {
        round = 1;
    }
    return (round - 1) * protocol::kTurnsPerRound;
}

int GameInPlay::turnNumber() const {
    // Turn numbers run through the whole game: this round's first turn plus the cards played in
    // it.
    return roundsFirstTurn() + m_cardsPlayed;
}

void GameInPlay::onCardPlayed(const protocol::Message& message) {
    const auto [seat, card, left] = message.numbers<3>();
    // Counted for every message, a repeated card too.
    ++m_cardsPlayed;
    Seat& s = seatAt(seat);
    // The count left is clamped to the hand's slots; at zero the seat's backs disappear.
    s.cardsHeld = std::clamp(left, 0, kSlots);
    if (left == 0) {
        s.backsShown = false;
    }
    const auto index = static_cast<std::size_t>(seat);
    // The card is noted for inference only on the seat's first card in this trick, with the trick
    // as it stood before this card.
    if (m_trick.cards[index] == 0 && hearts::isCard(card)) {
        hearts::TrickState before;
        before.leader = m_trick.leader;
        before.ledCard = m_trick.ledCard();
        before.firstTrick = m_tricksDone == 0;
        before.safeFirstTrick = m_safe;
        hearts::noteCardSeen(m_seen.doubted, before, m_trick.cards, m_seen.played, seat, card);
    }
    // A seat enters the play order once per trick, and the first to play becomes the leader.
    if (m_trick.cards[index] == 0 && m_trick.count < kSeats) {
        if (m_trick.count == 0) {
            m_trick.leader = seat;
        }
        m_trick.order[static_cast<std::size_t>(m_trick.count++)] = seat;
    }
    // Stored even when it replaces an earlier card of the seat.
    m_trick.cards[index] = card;
    m_seen.played |= hearts::cardBit(card);
    const int ledSuit = hearts::getsuit(m_trick.ledCard());
    // A card off the led suit marks the seat void in that suit, as bit 1 shifted by the suit.
    if (ledSuit != 0 && hearts::getsuit(card) != ledSuit) {
        m_seen.voids[index] |= static_cast<std::uint8_t>(1u << ledSuit);
    }
    // breaksHearts is true only for the card that first breaks hearts, so its cue and sentence
    // come once a round.
    const bool breaksHearts = !m_heartsBroken && hearts::breaksHearts(card, m_houseRules);
    m_heartsBroken = m_heartsBroken || breaksHearts;
    TableMove played;
    played.kind = TableMove::Kind::Played;
    played.seat = seat;
    played.cards = {card};
    events().moved(played);
    // The queen of spades always has its own cue; the hearts-broken cue sounds only when enabled.
    events().sound(card == hearts::kQueenOfSpades                ? Cue::Queen
                   : breaksHearts && m_options.cues.heartsBroken ? Cue::HeartsBroken
                                                                 : Cue::PlaceCard);
    const bool mine = seat == m_people->mySeat();
    // The subject takes "play" for my own seat and "plays" for any other.
    events().announce(m_people->subjectOf(seat) + (mine ? " play " : " plays ") +
                      spoken::cardInSentence(card) + "." +
                      (breaksHearts ? " Hearts are broken." : ""));
}

void GameInPlay::onTrickTaken(const protocol::Message& message) {
    const auto [seat, count] = message.numbers<2>();
    Seat& s = seatAt(seat);
    s.trickWinner = true;
    // The trick count is taken from the host, not counted here.
    s.tricks = std::clamp(count, 0, kSlots);
    m_trick.taker = seat;
    // The queen taker is also set from this trick's own cards, beside the value RoundSeen tells.
    const bool queenTaken = std::find(m_trick.cards.begin(), m_trick.cards.end(),
                                      hearts::kQueenOfSpades) != m_trick.cards.end();
    if (queenTaken) {
        m_queenTaker = seat;
    }
    // Copied before any sweep, so the last trick survives after the table is cleared.
    m_lastTrick = m_trick;
    ++m_tricksDone;
    const int points = hearts::trickScore(m_trick.cards, m_houseRules);
    // Updates the seen points per seat and the points and jack takers.
    hearts::tallyTrick(m_trick.cards, seat, m_seen.points, m_seen.pointsTaker, m_seen.jackTaker);
    const std::string taker = m_people->seatName(seat);
    // Shown without announcing, since the announcement below adds the points.
    setStatus(taker + " took the trick.", false);
    events().announce(taker + " took the trick" +
                      (points != 0 ? ", " + spoken::points(points) : std::string()) + ".");
    m_turnMark = 0;
    events().sound(queenTaken && m_options.cues.queenTaken ? Cue::QueenTaken
                   : seat == m_people->mySeat()            ? Cue::TurnOverGood
                                                           : Cue::TurnOverBad);
}

void GameInPlay::onRoundEnd(const protocol::Message& message) {
    const int moon = message.number(0);
    // The last trick goes to its taker: the round's points take its place.
    clearTrickMarks();
    setStatus("Posting scores\u2026", false);
    RoundRecord record;
    record.round = m_roundText;
    // A moon seat out of range is recorded as 0: nobody shot the moon.
    record.moon = TablePeople::isSeat(moon) ? moon : 0;
    record.queenTaker = m_queenTaker;
    for (int seat = 1; seat <= kSeats; ++seat) {
        seatAt(seat).trickWinner = false;
    }
    if (TablePeople::isSeat(moon)) {
        seatAt(moon).moon = true;
    }
    const std::vector<int>& groups = message.list();
    // Triples of seat, round points and total score; a trailing partial triple is ignored.
    for (std::size_t i = 0; i + 2 < groups.size(); i += 3) {
        const int seat = groups[i];
        const int points = groups[i + 1];
        const int score = groups[i + 2];
        Seat& s = seatAt(seat);
        s.score = score;
        record.points[static_cast<std::size_t>(seat)] = points;
        record.totals[static_cast<std::size_t>(seat)] = score;
        // Every round's points show, a negative round's too.
        if (points != 0) {
            s.taken = points;
            s.takenShown = true;
        }
    }
    // One record per RoundEnd; standings() reads its points, moon and queen taker.
    m_rounds.push_back(record);
    m_roundScoresShown = true;
    events().sound(Cue::RoundOver);
    std::string said = "Round " + m_roundText + " over.";
    if (TablePeople::isSeat(moon)) {
        said.append(" ").append(m_people->subjectOf(moon)).append(" shot the moon.");
    }
    // Builds the heading followed by each seat's name and value in seat order 1 to kSeats, comma
    // separated and ending with a full stop.
    const auto perSeat = [this](const char* heading, const std::array<int, kSeats + 1>& values) {
        std::string list = heading;
        for (int seat = 1; seat <= kSeats; ++seat) {
            list.append(seat == 1 ? " " : ", ")
                .append(m_people->seatName(seat))
                .append(" ")
                .append(std::to_string(values[static_cast<std::size_t>(seat)]));
        }
        return list + ".";
    };
    said += perSeat(" Points:", record.points) + perSeat(" Scores:", record.totals);
    events().announce(said);
}

void GameInPlay::onGameStats(const protocol::Message& message) {
    // Play-to, safe flag, round and phase come as text fields; the turn seat comes as the first
    // number.
    m_playToText = message.text(0);
    const std::string& safe = message.text(1);
    m_roundText = message.text(2);
    m_turnSeat = message.number(0);
    const std::string& phase = message.text(3);
    m_safe = safe == "1";
    m_gameRunning = true;
    // A game runs: nothing to start (a host taking up its kept game is told
    // the table as a newcomer is, with no start of a game).
    m_startButtonShown = false;
    m_trick = Trick{};
    int tricksDone = 0;
    const std::vector<int>& groups = message.list();
    // Groups of four: seat, score, tricks taken and the card on the table; a trailing partial
    // group is ignored.
    for (std::size_t i = 0; i + 3 < groups.size(); i += 4) {
        const int seat = groups[i];
        const int score = groups[i + 1];
        const int tricks = groups[i + 2];
        const int card = groups[i + 3];
        Seat& s = seatAt(seat);
        s.score = score;
        s.tricks = std::clamp(tricks, 0, kSlots);
        tricksDone += s.tricks;
        // Only a card from 1 to 52 at a real seat goes on the table; the play order is rebuilt
        // after the loop.
        if (card > 0 && card <= 52 && seat >= 1 && seat <= kSeats) {
            m_trick.cards[static_cast<std::size_t>(seat)] = card;
            ++m_trick.count;
            m_heartsBroken = m_heartsBroken || hearts::breaksHearts(card, m_houseRules);
        }
    }
    // The sum of all seats' tricks, clamped. With 3 tricks done and 2 cards on the table, 3 times
    // 4 plus 2 gives 14 cards played.
    m_tricksDone = std::min(tricksDone, kSlots);
    m_cardsPlayed = m_tricksDone * kSeats + m_trick.count;
    // Rebuilds the count and the order and infers the leader from the turn.
    placeTrickFromTurn();
    const int mySeat = m_people->mySeat();
    for (int seat = 1; seat <= kSeats; ++seat) {
        Seat& s = seatAt(seat);
        const bool onTable = m_trick.cards[static_cast<std::size_t>(seat)] != 0;
        // Each seat holds its slots less the tricks done, and one less again when its card is on
        // the table.
        s.cardsHeld = std::max(0, kSlots - m_tricksDone - (onTable ? 1 : 0));
        s.backsShown = seat != mySeat && s.cardsHeld > 0;
    }
    // The table as the others see it now: whose turn, and the status.
    m_turnMark = phase == "play" && TablePeople::isSeat(m_turnSeat) ? m_turnSeat : 0;
    // A pass phase shows passing; otherwise my turn, else the turn seat's name; with no turn mark
    // the status stays as it was.
    if (phase == "pass") {
        setStatus("Passing cards\u2026");
    } else if (m_turnMark == mySeat && m_people->seated()) {
        events().myTurnCame();
        setStatus("Your Turn.");
    } else if (m_turnMark != 0) {
        setStatus(m_people->seatName(m_turnMark) + "'s turn.");
    }
}

void GameInPlay::placeTrickFromTurn() {
    // Who led is not told: the cards went round from the leader to the seat
    // before the turn, or to the turn's own seat when it has played (the
    // moment after the queen). Without a turn the leader cannot be known.
    const int count = m_trick.count;
    // Reset here and rebuilt below in play order.
    m_trick.count = 0;
    m_trick.leader = 0;
    if (count == 0) {
        return;
    }
    const int turn = TablePeople::isSeat(m_turnSeat) ? m_turnSeat : 0;
    const bool turnPlayed = turn != 0 && m_trick.cards[static_cast<std::size_t>(turn)] != 0;
    // Counts back from the turn. With four seats, turn 3 and two cards (the turn not among them),
    // (3-1-2+8)%4+1 gives seat 1; if seat 3 has played, (3-1-1+8)%4+1 gives seat 2. Adding
    // 2*kSeats keeps the operand non-negative.
    int leader =
        turn == 0 ? 0 : (turn - 1 - (turnPlayed ? count - 1 : count) + 2 * kSeats) % kSeats + 1;
    if (leader == 0 || m_trick.cards[static_cast<std::size_t>(leader)] == 0) {
        // Only a lone card names its leader without a turn.
        leader = 0;
        // The loop runs only when count is 1, and picks the seat of that card.
        for (int seat = 1; seat <= kSeats && count == 1; ++seat) {
            leader = m_trick.cards[static_cast<std::size_t>(seat)] != 0 ? seat : leader;
        }
    }
    // Without a leader the order starts at seat 1.
    const int first = leader == 0 ? 1 : leader;
    for (int k = 0; k < kSeats; ++k) {
        const int seat = (first - 1 + k) % kSeats + 1;
        if (m_trick.cards[static_cast<std::size_t>(seat)] != 0) {
            m_trick.order[static_cast<std::size_t>(m_trick.count++)] = seat;
        }
    }
    m_trick.leader = leader;
}

void GameInPlay::onWinner(const protocol::Message& message) {
    const int seat = message.number(0);
    // The game is over: no round follows to continue to.
    m_roundScoresShown = false;
    // The name is the rest less its trailing "+", so a "+" in it stays.
    std::string name = message.text(0);
    if (!name.empty() && name.back() == '+') {
        name.pop_back();
    }
    // A computer seat is named as the table shows it, whatever name the
    // host gives its computer player.
    if (m_people->seat(seat).occupant != TablePeople::Occupant::Person) {
        name = m_people->seatName(seat);
    }
    for (int s = 1; s <= kSeats; ++s) {
        Seat& at = seatAt(s);
        at.moon = false;
        at.takenShown = false;
        at.trickWinner = false;
    }
    const bool mine = seat == m_people->mySeat();
    events().sound(Cue::Winner);
    events().statusLine(
        protocol::statusLine(mine ? "You have won the game!" : name + " has won the game!"));
    setStatus("Game Over!", false);
    events().announce("Game over. " +
                      (mine ? std::string("You have won the game.") : name + " has won the game."));
    if (TablePeople::isSeat(seat)) {
        // The winner mark is shown by seatSummary; a seat out of range gets none.
        seatAt(seat).winner = true;
    }
    // Only the host gets the start button for the next game.
    if (m_people->hostFlag()) {
        m_startButtonShown = true;
    }
    m_gameRunning = false;
    // Only a seated player has the game recorded.
    if (m_people->seated()) {
        events().gameRecorded(GameResult{mine, name});
    }
    events().gameOver();
}

void GameInPlay::onRefusal(const protocol::Message& message) {
    const auto [seat, code] = message.numbers<2>();
    // Only a host that reads turns refuses a card as late.
    if (seat != m_people->mySeat() || (code == protocol::kLateCard && !m_people->turnsOffered())) {
        return;
    }
    // A host that reads turns says which is open: the count follows it.
    if (int turn = 0; m_people->turnsOffered() && wire::parseInt(message.text(1), turn)) {
        // The host's open turn becomes this round's cards played, clamped to the range 0 to kSlots
        // times kSeats.
        m_cardsPlayed = std::clamp(turn - roundsFirstTurn(), 0, kSlots * kSeats);
    }
    const std::string text = code == protocol::kLateCard
                                 ? std::string("Your card came after its turn was played: "
                                               "choose again.")
                                 : hearts::refusalText(code);
    if (!text.empty()) {
        setStatus(text);
    }
    events().sound(Cue::Error);
    // The turn comes back to me so the refused card can be chosen again.
    m_turnSeat = seat;
    events().myTurnCame();
}

std::vector<GameInPlay::Standing> GameInPlay::standings() const {
    std::vector<Standing> list;
    for (int seat = 1; seat <= kSeats; ++seat) {
        Standing s;
        s.seat = seat;
        s.name = m_people->seatName(seat);
        s.score = this->seat(seat).score;
        for (const RoundRecord& round : m_rounds) {
            const auto index = static_cast<std::size_t>(seat);
            // The round's fewest points over seats 1 onward, skipping index 0; every seat tied at
            // the fewest counts the round as won.
            const int fewest = *std::min_element(round.points.begin() + 1, round.points.end());
            s.roundsWon += round.points[index] == fewest ? 1 : 0;
            s.moons += round.moon == seat ? 1 : 0;
            s.queens += round.queenTaker == seat ? 1 : 0;
        }
        list.push_back(s);
    }
    // Lowest score first, ties kept in seat order; tied scores share a place, so 10, 10, 20 get
    // places 1, 1, 3.
    std::stable_sort(list.begin(), list.end(),
                     [](const Standing& a, const Standing& b) { return a.score < b.score; });
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].place = i > 0 && list[i].score == list[i - 1].score ? list[i - 1].place
                                                                    : static_cast<int>(i) + 1;
    }
    return list;
}

std::string GameInPlay::trickSummary() const {
    if (m_trick.empty()) {
        return "No card on the table.";
    }
    std::string text = "The trick:";
    for (int i = 0; i < m_trick.count; ++i) {
        const int seat = m_trick.order[static_cast<std::size_t>(i)];
        // Listed in play order, with the leader's card marked "led".
        text.append(i == 0 ? " " : "; ")
            .append(m_people->seatName(seat))
            .append(", ")
            .append(spoken::card(m_trick.cards[static_cast<std::size_t>(seat)]))
            .append(seat == m_trick.leader ? ", led" : "");
    }
    text += ".";
    if (TablePeople::isSeat(m_trick.taker)) {
        text.append(" ").append(m_people->seatName(m_trick.taker)).append(" took it.");
    }
    return text;
}

std::string GameInPlay::seatSummary(int seat, int myCards) const {
    if (!TablePeople::isSeat(seat)) {
        return std::string();
    }
    const Seat& s = this->seat(seat);
    std::string text = m_people->seatName(seat) + ": " + std::to_string(s.tricks) +
                       (s.tricks == 1 ? " trick" : " tricks") + ", score " +
                       std::to_string(s.score);
    // My own card count comes from the caller; another seat without backs shown counts 0.
    const int held = seat == m_people->mySeat() ? myCards : (s.backsShown ? s.cardsHeld : 0);
    // Hand size is said only while a game runs.
    if (m_gameRunning) {
        text += ", " + std::to_string(held) + (held == 1 ? " card" : " cards") + " in hand";
    }
    const int played = m_trick.cards[static_cast<std::size_t>(seat)];
    if (played != 0) {
        text += ", played " + spoken::card(played);
    }
    if (m_turnMark == seat) {
        text += ", to play";
    }
    if (m_people->seat(seat).watching) {
        text += ", played by the computer";
    }
    if (s.winner) {
        text += ", won the game";
    }
    return text + ".";
}

void GameInPlay::startButton() {
    // Without a connection no dialog opens; a message box says why.
    if (m_people->connected()) {
        events().startDialogRequested();
    } else {
        events().messageBox("You are not connected");
    }
}

void GameInPlay::setBotSpeed(int ms) {
    // Any pace other than 2000 or 500 becomes 1000, so the model holds only the three values the
    // menu offers.
    m_options.botSpeed = ms == 2000 || ms == 500 ? ms : 1000;
    events().changed();
}

void GameInPlay::chooseBotSpeed(int ms) {
    setBotSpeed(ms);
    // The pace is kept locally in any case, and sent with my seat only while connected.
    if (m_people->connected()) {
        events().send(
            protocol::build(protocol::Command::Botspeed, m_people->mySeat(), m_options.botSpeed));
    }
}

void GameInPlay::sendStartGame(const std::string& playTo, int safe,
                               const hearts::HouseRules& rules) {
    // The starter's name stands before other fields: a "+" in it would break them.
    std::string name = m_people->playerName();
    std::replace(name.begin(), name.end(), '+', ' ');
    // The house rules code is sent only when the rules differ from the standard game.
    events().send(rules.standard()
                      ? protocol::build(protocol::Command::Startgame, name, playTo, safe)
                      : protocol::build(protocol::Command::Startgame, name, playTo, safe,
                                        hearts::houseRulesCode(rules)));
}
