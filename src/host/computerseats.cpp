// The computer seats at the table: their choices are the Classic and Strong
// players', made here into moves when their timer runs out or a seat is
// handed over.
#include "computerseats.h"

#include "classic.h"
#include "gamecourse.h"
#include "random.h"
#include "tablesessions.h"

#include <algorithm>

using hearts::Phase;

// The three references are stored, not copied, so the events, sessions and course must outlive
// this object.
ComputerSeats::ComputerSeats(HostEvents& events, const TableSessions& sessions, GameCourse& course)
    : m_events(events), m_sessions(sessions), m_course(course) {}

const char* ComputerSeats::nameOf(int seat) {
    // Seat 1 is the host's own, named only by its player.
    static constexpr const char* kNames[] = {"", "", "Klot", "Klock", "Kling"};
    // kNames keeps index 0 unused so a seat number indexes it directly; any seat outside 1..kSeats
    // answers the empty string instead of reading past the array.
    return seat >= 1 && seat <= kSeats ? kNames[seat] : "";
}

void ComputerSeats::newGame(std::uint32_t seed) {
    m_gameSeed = seed;
    // Bumping the serial makes any search still out from the earlier game fail the serial test in
    // searchDone and passSearchDone.
    ++m_searchSerial;
}

void ComputerSeats::arm(int seat) {
    // The wait is the larger of the two delays, taken in 64 bits and then narrowed to int: a bot
    // speed of 800 ms with a return grace of 5000 ms gives 5000 ms.
    const auto wait = static_cast<int>(
        std::max<std::int64_t>(m_events.botSpeedMs(), m_sessions.returnGraceMs(seat)));
    m_timer = {true, wait, ComputerTimerTag::Move};
    m_events.timerChanged(HostEvents::Timer::Computer);
}

void ComputerSeats::stop() {
    // Only the enabled flag drops; interval and tag stay, which lets timerExpired read the tag
    // after stopping.
    m_timer.enabled = false;
    m_events.timerChanged(HostEvents::Timer::Computer);
}

void ComputerSeats::timerExpired() {
    // Stopping first makes each arming fire once; a timer still tagged Idle, as at creation, ends
    // here with nothing done.
    stop();
    if (m_timer.tag != ComputerTimerTag::Move) {
        return;
    }
    const hearts::Round& round = m_course.round();
    if (round.phase == Phase::Pass) {
        // A seat whose player did not come back in time.
        for (int seat = 1; seat <= kSeats; ++seat) {
            if (m_sessions.isComputerSeat(seat)) {
                pass(seat);
            }
        }
        return;
    }
    // Outside the passing, only the seat on turn moves, and only while the computer holds it.
    const int turn = round.turn;
    if (m_sessions.isComputerSeat(turn)) {
        play(turn);
    }
}

void ComputerSeats::move(int seat) {
    const hearts::Round& round = m_course.round();
    if (round.phase == Phase::Pass) {
        pass(seat);
    } else if (round.phase == Phase::Play && seat == round.turn) {
        play(seat);
    }
}

void ComputerSeats::pass(int seat) {
    const hearts::Round& round = m_course.round();
    // Checked before indexing: seat 0, or one past kSeats, returns without a move.
    if (seat < 1 || seat > kSeats || round.passed[static_cast<std::size_t>(seat)]) {
        return;
    }
    const hearts::Hand& hand = round.hands[static_cast<std::size_t>(seat)];
    // Zeroed so that a third slot still 0 marks a pass that found no cards.
    std::array<int, 3> slots{};
    if (searchesPass(seat)) {
        const int roundNumber = m_course.roundNumber();
        // Passes of one deal do not outdate each other: the serial only
        // tells this game from a later one.
        const HostEvents::SearchRequest request{round,
                                                seat,
                                                roundNumber,
                                                hearts::passSeed(m_gameSeed, roundNumber, seat),
                                                m_searchSerial,
                                                m_levels[static_cast<std::size_t>(seat)],
                                                true};
        // True means the search runs elsewhere and its answer comes back through passSearchDone;
        // on false, the same request is searched here at once.
        if (m_events.startSearch(request)) {
            return;
        }
        slots = searchPass(request);
    } else {
        slots = playsStrong(seat) ? hearts::strongPass(hand) : hearts::computerPass(hand);
    }
    // Three slots are needed; an empty third one means no full pass, and nothing is passed.
    if (slots[2] == 0) {
        m_events.internalError("Error with computer passing cards.. Contact Orvane");
        return;
    }
    m_course.pass(seat, slots);
}

void ComputerSeats::play(int seat) {
    const hearts::Round& round = m_course.round();
    // Taken before the move: a slot of 0 is reported only when following a led card, never when
    // leading.
    const bool leading = round.trick.ledCard == 0;
    const int roundNumber = m_course.roundNumber();
    int slot = 0;
    if (playsStrong(seat)) {
        // Each play search takes a new serial, so an answer still out for an earlier position no
        // longer matches in searchDone. The seed comes from the game seed, the round number, the
        // position and the seat.
        const HostEvents::SearchRequest request{
            round,
            seat,
            roundNumber,
            hearts::decisionSeed(m_gameSeed, roundNumber, round, seat),
            ++m_searchSerial,
            m_levels[static_cast<std::size_t>(seat)]};
        if (m_events.startSearch(request)) {
            return;
        }
        // The same level and seed the request carries.
        slot = hearts::searchPlay(request.level, round, seat, request.seed);
    } else {
        // Classic seats draw from the process generator, not from the game seed.
        slot = hearts::computerPlay(round, seat, processrandom::generator());
    }
    if (slot != 0) {
        m_course.play(seat, slot);
    } else if (!leading) {
        m_events.internalError("Error H20011.. Contact Orvane");
    }
}

void ComputerSeats::searchDone(const HostEvents::SearchRequest& request, int slot) {
    // Anything that happened meanwhile (a newer search, a card, a new round
    // or game, the seat taken back) leaves the answer unused.
    const hearts::Round& round = m_course.round();
    // Comparing playedCards catches any card played since the search began; gameStarted turns
    // false once the game is over.
    const bool unchanged = request.serial == m_searchSerial && m_course.gameStarted() &&
                           m_course.roundNumber() == request.roundNumber &&
                           round.phase == Phase::Play && round.turn == request.seat &&
                           round.playedCards == request.round.playedCards &&
                           m_sessions.isComputerSeat(request.seat);
    if (unchanged && slot != 0) {
        m_course.play(request.seat, slot);
    }
}

// Reads only the request, with no member used, so it can run on any thread. The hand comes from
// the request's own Round, and the level sets the search budget.
std::array<int, 3> ComputerSeats::searchPass(const HostEvents::SearchRequest& request) {
    const hearts::Round& round = request.round;
    const hearts::PassSituation situation{round.hands[static_cast<std::size_t>(request.seat)],
                                          request.seat, round.passDirection, round.trick.rules,
                                          round.trick.safeFirstTrick};
    return hearts::strongPassOf(situation, request.seed, hearts::levelBudget(request.level));
}

void ComputerSeats::passSearchDone(const HostEvents::SearchRequest& request,
                                   const std::array<int, 3>& pass) {
    const hearts::Round& round = m_course.round();
    const auto at = static_cast<std::size_t>(request.seat);
    // Passes of one deal share one serial, so the seat's own state tells what changed: it must
    // still be unpassed, and its held cards must be those the search saw. If the person passed for
    // seat 2 meanwhile, passed[2] is true and the answer is dropped.
    const bool unchanged = request.serial == m_searchSerial && m_course.gameStarted() &&
                           m_course.roundNumber() == request.roundNumber &&
                           round.phase == Phase::Pass && !round.passed[at] &&
                           round.hands[at].held() == request.round.hands[at].held() &&
                           m_sessions.isComputerSeat(request.seat);
    if (unchanged && pass[2] != 0) {
        m_course.pass(request.seat, pass);
    }
}

bool ComputerSeats::searchesPass(int seat) const {
    // A timed-out person's seat is not a computer seat, so its pass comes from strongPass or
    // computerPass in pass() instead.
    return hearts::searchesPass(m_levels[static_cast<std::size_t>(seat)]) &&
           m_sessions.isComputerSeat(seat);
}

bool ComputerSeats::playsStrong(int seat) const {
    // A person's seat moved for at its deadline gets the classic rules: the
    // answer of a search would find the seat still theirs and go unused.
    return m_levels[static_cast<std::size_t>(seat)] != hearts::Level::Classic &&
           m_sessions.isComputerSeat(seat);
}
