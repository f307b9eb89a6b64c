// A kept game's text: one line a part, numbers separated by spaces, names
// in hexadecimal so that any character a name may hold stays on its line,
// and a checksum of everything before it as the last line.
#include "keptgame.h"

#include "houserules.h"

#include <charconv>
#include <cstdio>

namespace keptgame {
namespace {

// The first line's key. decode() answers NotAGame when a non-empty text does not start with it, so
// other files are told apart from damaged games.
constexpr std::string_view kMagic = "hearts-kept-game";

// The last line: the FNV-1a checksum of everything before it.
std::string checkLine(std::string_view text) {
    // Each byte is taken as unsigned before it is mixed in, so a name byte above 127 hashes the
    // same whatever the sign of char. The order of bytes matters, so moved or swapped lines change
    // the sum.
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char sum[24];
    // Sixteen hex digits fill 16 of the 24 bytes with room for the terminator. decode() compares
    // this whole line, newline included, with the file's last line.
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(hash));
    return "check " + std::string(sum) + "\n";
}

std::string hexOf(std::string_view text) {
    // An empty text would leave an empty word, which the line format cannot show. "-" stands in
    // its place, and any text that is really "-" is written as "2d", so the two never meet.
    if (text.empty()) {
        return "-";
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Two lowercase digits a byte, high half first; for example the byte 0x4A is written "4a".
        // Spaces and newlines in a name become digits, so they cannot split the line.
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 15]);
    }
    return hex;
}

std::optional<std::string> textOfHex(std::string_view hex) {
    if (hex == "-") {
        return std::string();
    }
    // An odd length cannot be whole bytes. More than 400 digits means a text over 200 bytes, which
    // is refused rather than read.
    if (hex.size() % 2 != 0 || hex.size() > 2 * 200) {
        return std::nullopt;
    }
    std::string text;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // Both digits must be read. A pair such as "4g" stops from_chars after one digit, so end
        // falls short and the whole text is refused.
        if (error != std::errc() || end != hex.data() + i + 2) {
            return std::nullopt;
        }
        text.push_back(static_cast<char>(value));
    }
    return text;
}

// Writes "key v v v\n".
class Writer {
public:
    // Appends the key alone. The values follow, each with its leading space, and end() closes the
    // line, so every line is key, then values, then a newline.
    Writer& line(std::string_view key) {
        m_text.append(key);
        return *this;
    }
    Writer& operator<<(std::int64_t value) {
        m_text.push_back(' ');
        m_text.append(std::to_string(value));
        return *this;
    }
    Writer& word(std::string_view word) {
        m_text.push_back(' ');
        m_text.append(word);
        return *this;
    }
    // Starts at the given index. Arrays kept by seat pass 1, so their unused index 0 is neither
    // written nor read back.
    template <std::size_t N> Writer& seats(const std::array<int, N>& values, std::size_t from) {
        for (std::size_t i = from; i < N; ++i) {
            *this << values[i];
        }
        return *this;
    }
    void end() { m_text.push_back('\n'); }
    // Leaves the writer empty. encode() calls it once, when every line is written.
    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
};

// Reads the lines in their order: each must begin with its key, hold its
// words and keep its numbers in their bounds; the first failure sticks.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    // The next line's words after its key, or false.
    bool line(std::string_view key) {
        m_words.clear();
        m_next = 0;
        // A failure in any earlier line makes every later line fail too. The caller can read line
        // after line and check ok() once at the end.
        if (!m_ok || m_at >= m_text.size()) {
            return m_ok = false;
        }
        const std::size_t end = m_text.find('\n', m_at);
        // A line without its newline is refused, so the text must end with a newline.
        if (end == std::string_view::npos) {
            return m_ok = false;
        }
        const std::string_view content = m_text.substr(m_at, end - m_at);
        m_at = end + 1;
        std::size_t start = 0;
        // Splits on single spaces, keeping empty words. "a  b" gives "a", "", "b", and an empty
        // line gives one empty word. An empty word then fails as a number, and a trailing space
        // leaves a word lineDone() counts as unread.
        while (start <= content.size()) {
            std::size_t space = content.find(' ', start);
            if (space == std::string_view::npos) {
                space = content.size();
            }
            m_words.push_back(content.substr(start, space - start));
            start = space + 1;
        }
        if (m_words.empty() || m_words.front() != key) {
            return m_ok = false;
        }
        m_next = 1;
        return true;
    }
    std::int64_t number(std::int64_t low, std::int64_t high) {
        const std::string_view word = this->word();
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The word must be a whole decimal number within [low, high], with nothing after it. On
        // failure the reader fails and low is returned, so the field still gets a value in range,
        // though the game is then thrown away.
        if (error != std::errc() || end != word.data() + word.size() || value < low ||
            value > high) {
            m_ok = false;
            return low;
        }
        return value;
    }
    int integer(int low, int high) { return static_cast<int>(number(low, high)); }
    bool flag() { return number(0, 1) == 1; }
    // The full unsigned 32-bit range, 0 to 4294967295, is what the generator seeds take.
    std::uint32_t word32() { return static_cast<std::uint32_t>(number(0, 0xffffffffll)); }
    template <std::size_t N>
    void seats(std::array<int, N>& values, std::size_t from, int low, int high) {
        for (std::size_t i = from; i < N; ++i) {
            values[i] = integer(low, high);
        }
    }
    std::string_view word() {
        // Reading past the line's last word fails the reader. The empty view returned then fails
        // any number made from it.
        if (!m_ok || m_next >= m_words.size()) {
            m_ok = false;
            return {};
        }
        return m_words[m_next++];
    }
    // The line held exactly the words read.
    bool lineDone() {
        // Too few words fail in word(); too many fail here. Each line must hold exactly the fields
        // its reader takes.
        if (m_next != m_words.size()) {
            m_ok = false;
        }
        return m_ok;
    }
    void fail() { m_ok = false; }
    bool ok() const { return m_ok; }
    // The offset just past the last line read. decode() checks it against the check line's start,
    // so no line may lie between the last field and the checksum.
    std::size_t at() const { return m_at; }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
    std::vector<std::string_view> m_words;
    std::size_t m_next = 0;
    bool m_ok = true;
};

// Bounds a file must keep: scores and points within plus or minus kMaxScore, round counts and
// claims up to kMaxRounds, timeouts up to kMaxTimeouts a seat.
constexpr int kMaxScore = 100000;
constexpr int kMaxRounds = 1000;
constexpr int kMaxTimeouts = 100;

// Every card once: in one hand, or played this round.
bool cardsAddUp(const KeptGame& game) {
    const hearts::Round& round = game.round;
    hearts::CardMask seen = 0;
    for (int seat = 1; seat <= kSeats; ++seat) {
        // No card may be in two hands; the first overlap refuses the game.
        const hearts::CardMask held = round.hands[static_cast<std::size_t>(seat)].held();
        if ((seen & held) != 0) {
            return false;
        }
        seen |= held;
    }
    // In the passing a seat's three cards lie aside, held for their receiver.
    for (int seat = 1; seat <= kSeats && round.phase == hearts::Phase::Pass; ++seat) {
        if (!round.passed[static_cast<std::size_t>(seat)]) {
            continue;
        }
        // A passed card is stored at its receiver's index, so the passer's cards are looked up
        // there. A zero there while the seat has passed means a missing card.
        const int receiver = hearts::passReceiver(seat, round.passDirection);
        for (const int card : round.passedCards[static_cast<std::size_t>(receiver)]) {
            if (card == 0 || (seen & hearts::cardBit(card)) != 0) {
                return false;
            }
            seen |= hearts::cardBit(card);
        }
    }
    // Cards are numbered 1 to 52 with bit 0 unused. A played mask with bit 0 set, or one that
    // shares a card with a hand or the cards set aside, is refused.
    if ((seen & round.playedCards) != 0 || (round.playedCards & 1) != 0) {
        return false;
    }
    seen |= round.playedCards;
    // Bits 1 to 52 set: the whole deck. Between rounds, in phase None, the hands need not add up
    // to it.
    const hearts::CardMask deck = ((hearts::CardMask{1} << 52) - 1) << 1;
    if (round.phase != hearts::Phase::None && seen != deck) {
        return false;
    }
    for (int seat = 1; seat <= kSeats; ++seat) {
        const int card = round.trickCards[static_cast<std::size_t>(seat)];
        // A card lying on the table, or among the cards of the last trick seen, must already be
        // counted as played.
        if (card != 0 && (round.playedCards & hearts::cardBit(card)) == 0) {
            return false;
        }
    }
    for (int k = 0; k < game.trickCount; ++k) {
        const int card = game.trickCards[static_cast<std::size_t>(k)];
        if (card == 0 || (round.playedCards & hearts::cardBit(card)) == 0) {
            return false;
        }
    }
    return true;
}

// The seats the game goes on from are seats: whose turn it is, who leads
// after a pause.
bool turnsHold(const KeptGame& game) {
    const hearts::Round& round = game.round;
    if (round.phase == hearts::Phase::Play) {
        // While the finished trick or round still lies on the table during a pause, the game goes
        // on from nextLeader, not from turn. That leader is needed only for NextTrick; NextRound
        // deals again.
        const bool trickLies = game.pause == Pause::NextTrick || game.pause == Pause::NextRound;
        if (trickLies ? game.pause == Pause::NextTrick && game.nextLeader < 1 : round.turn < 1) {
            return false;
        }
    }
    // A round in passing with direction 0 has nobody to pass to, so it cannot be taken up.
    if (round.phase == hearts::Phase::Pass && round.passDirection == 0) {
        return false;
    }
    // Round 0 is only good before any deal, in phase None.
    return game.roundNumber >= 1 || round.phase == hearts::Phase::None;
}

} // namespace

std::string encode(const KeptGame& game) {
    Writer out;
    // The lines are written in the same order decode() reads them. A field added here needs its
    // read added there, at the same place.
    out.line(kMagic) << KeptGame::kVersion;
    out.end();
    out.line("started") << game.startedAt;
    out.end();
    out.line("random") << game.randomSeed;
    out.end();
    const std::string rules = hearts::houseRulesCode(game.round.trick.rules);
    out.line("game") << game.playTo << (game.safeFirstTrick ? 1 : 0) << game.roundNumber;
    // Empty house rules are written "-" so the line keeps a word there; decode() reads "-" back as
    // the empty code.
    out.word(rules.empty() ? "-" : rules);
    out.end();
    out.line("scores").seats(game.scores, 1).end();
    const hearts::Round& round = game.round;
    for (int seat = 1; seat <= kSeats; ++seat) {
        out.line("hand") << seat;
        for (int slot = 1; slot <= kHandSlots; ++slot) {
            out << round.hands[static_cast<std::size_t>(seat)].at(slot);
        }
        out.end();
    }
    out.line("table").seats(round.trickCards, 1).end();
    out.line("points").seats(round.points, 1).end();
    out.line("tricks").seats(round.tricks, 1).end();
    out.line("passed");
    for (int seat = 1; seat <= kSeats; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        out << (round.passed[index] ? 1 : 0);
        // The seat's flag, its pass slots and its passed cards sit side by side on the one
        // "passed" line, for each seat in turn.
        out.seats(round.passSlots[index], 0).seats(round.passedCards[index], 0);
    }
    out.end();
    out.line("phase") << static_cast<int>(round.phase) << round.passDirection << round.turn;
    out.end();
    const hearts::TrickState& trick = round.trick;
    out.line("trick") << trick.leader << trick.ledCard << trick.pointsTaker << trick.jackTaker
                      << trick.leadTwoOfClubs << trick.heartsBroken << trick.firstTrick
                      << trick.safeFirstTrick;
    out.end();
    // The played mask fits in 53 bits, so it is written as a signed 64-bit number; decode() bounds
    // it to that width.
    out.line("played") << static_cast<std::int64_t>(round.playedCards);
    for (int seat = 1; seat <= kSeats; ++seat) {
        out << round.voidSuits[static_cast<std::size_t>(seat)];
    }
    out.end();
    out.line("doubted");
    for (int seat = 1; seat <= kSeats; ++seat) {
        out << static_cast<std::int64_t>(round.doubted[static_cast<std::size_t>(seat)]);
    }
    out.end();
    out.line("seen") << game.trickCount << game.trickTaker << game.nextLeader << game.queenTaker;
    out.seats(game.trickSeats, 0).seats(game.trickCards, 0).end();
    out.line("pause") << static_cast<int>(game.pause) << game.pauseTicks;
    out.end();
    out.line("timeouts").seats(game.timeouts, 1).end();
    // The count comes first so that decode() knows how many "round" lines follow. Undos and claims
    // share the line.
    out.line("rounds") << static_cast<std::int64_t>(game.rounds.size()) << game.undos
                       << game.claims;
    out.end();
    for (const RoundResult& result : game.rounds) {
        out.line("round").seats(result.points, 1) << result.moon << result.queenTaker;
        out.end();
    }
    out.line("computers") << game.gameSeed;
    for (int seat = 1; seat <= kSeats; ++seat) {
        out << static_cast<int>(game.levels[static_cast<std::size_t>(seat)]);
    }
    out.end();
    // The deal secret goes through the hearts hex form, not this file's hexOf, and is read back by
    // dealSecretFromHex.
    out.line("deals").word(game.dealSecret ? hearts::hexOf(*game.dealSecret) : "-")
        << (game.practice ? 1 : 0);
    out.end();
    for (int seat = 1; seat <= kSeats; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        out.line("seat") << seat;
        out.word(hexOf(game.names[index])).word(hexOf(game.addresses[index]));
        out << (game.justWatching[index] ? 1 : 0);
        out.end();
    }
    // The checksum is taken over every line written, so any later change to the text is caught on
    // reading.
    return sealed(out.take());
}

std::string sealed(const std::string& lines) {
    return lines + checkLine(lines);
}

Reading decode(std::string_view text) {
    if (text.size() > KeptGame::kMaxBytes) {
        // The size is checked before anything is read, so an oversized file costs no parsing.
        return {std::nullopt, Fault::TooLarge};
    }
    Reader in(text);
    if (!in.line(kMagic)) {
        return {std::nullopt, text.empty() ? Fault::Damaged : Fault::NotAGame};
    }
    const std::int64_t version = in.number(1, 1000000);
    if (!in.lineDone()) {
        return {std::nullopt, Fault::Damaged};
    }
    // Checked before the checksum, so a newer file whose lines this reader does not know is told
    // as newer, not as damaged.
    if (version > KeptGame::kVersion) {
        return {std::nullopt, Fault::NewerVersion};
    }
    // The checksum first: a damaged file is told as damaged, whatever line
    // the damage reached.
    const std::size_t checkAt = text.rfind("\ncheck ");
    if (checkAt == std::string_view::npos) {
        return {std::nullopt, Fault::Damaged};
    }
    // The sum covers the text through the newline before the check line. The comparison with the
    // whole rest of the text also refuses anything after the check line's own newline.
    if (text.substr(checkAt + 1) != checkLine(text.substr(0, checkAt + 1))) {
        return {std::nullopt, Fault::Damaged};
    }

    KeptGame game;
    // Failures are not checked line by line here, since the first one sticks. Fields read after it
    // take their lows and are thrown away by the test at the end.
    in.line("started");
    game.startedAt = in.number(0, 1ll << 40);
    in.lineDone();
    in.line("random");
    game.randomSeed = in.word32();
    in.lineDone();
    in.line("game");
    game.playTo = in.integer(50, 500);
    game.safeFirstTrick = in.flag();
    game.roundNumber = in.integer(0, kMaxRounds);
    const std::string_view rules = in.word();
    in.lineDone();
    hearts::Round& round = game.round;
    round.trick.rules = hearts::houseRulesFromCode(rules == "-" ? std::string_view() : rules);
    in.line("scores");
    in.seats(game.scores, 1, -kMaxScore, kMaxScore);
    in.lineDone();
    for (int seat = 1; seat <= kSeats; ++seat) {
        in.line("hand");
        if (in.integer(seat, seat) != seat) {
            break;
        }
        for (int slot = 1; slot <= kHandSlots; ++slot) {
            const int card = in.integer(0, 52);
            if (card != 0) {
                hearts::Hand& hand = round.hands[static_cast<std::size_t>(seat)];
                // A card twice in one hand fails here. A card in two hands is caught later by
                // cardsAddUp.
                if (hand.holds(card)) {
                    in.fail();
                }
                hand.put(slot, card);
            }
        }
        in.lineDone();
    }
    in.line("table");
    in.seats(round.trickCards, 1, 0, 52);
    in.lineDone();
    in.line("points");
    in.seats(round.points, 1, -kMaxScore, kMaxScore);
    in.lineDone();
    in.line("tricks");
    in.seats(round.tricks, 1, 0, kHandSlots);
    in.lineDone();
    in.line("passed");
    for (int seat = 1; seat <= kSeats; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        round.passed[index] = in.flag();
        in.seats(round.passSlots[index], 0, 0, kHandSlots);
        in.seats(round.passedCards[index], 0, 0, 52);
    }
    in.lineDone();
    in.line("phase");
    // Only the three phase values 0 to 2 are taken.
    round.phase = static_cast<hearts::Phase>(in.integer(0, 2));
    round.passDirection = in.integer(0, 3);
    round.turn = in.integer(0, kSeats);
    in.lineDone();
    in.line("trick");
    hearts::TrickState& trick = round.trick;
    trick.leader = in.integer(0, kSeats);
    trick.ledCard = in.integer(0, 52);
    trick.pointsTaker = in.integer(0, hearts::kSeveralTakers);
    trick.jackTaker = in.integer(0, kSeats);
    trick.leadTwoOfClubs = in.flag();
    trick.heartsBroken = in.flag();
    trick.firstTrick = in.flag();
    trick.safeFirstTrick = in.flag();
    in.lineDone();
    in.line("played");
    round.playedCards = static_cast<hearts::CardMask>(in.number(0, (1ll << 53) - 1));
    for (int seat = 1; seat <= kSeats; ++seat) {
        round.voidSuits[static_cast<std::size_t>(seat)] =
            static_cast<std::uint8_t>(in.integer(0, 31));
    }
    in.lineDone();
    // A game kept before the play was read has no such line: nothing doubted.
    if (version >= 2) {
        in.line("doubted");
        for (int seat = 1; seat <= kSeats; ++seat) {
            round.doubted[static_cast<std::size_t>(seat)] = static_cast<hearts::CardMask>(
                in.number(0, static_cast<std::int64_t>(hearts::kAllCards)));
        }
        in.lineDone();
    }
    in.line("seen");
    game.trickCount = in.integer(0, kSeats);
    game.trickTaker = in.integer(0, kSeats);
    game.nextLeader = in.integer(0, kSeats);
    game.queenTaker = in.integer(0, kSeats);
    in.seats(game.trickSeats, 0, 0, kSeats);
    in.seats(game.trickCards, 0, 0, 52);
    in.lineDone();
    in.line("pause");
    // Within 0 to 4, the value 1 is refused outright, so no game is taken up with that pause.
    const int pause = in.integer(0, 4);
    if (pause == 1) {
        in.fail();
    }
    game.pause = static_cast<Pause>(pause);
    game.pauseTicks = in.integer(0, 10);
    in.lineDone();
    in.line("timeouts");
    in.seats(game.timeouts, 1, 0, kMaxTimeouts);
    in.lineDone();
    in.line("rounds");
    const int rounds = in.integer(0, kMaxRounds);
    game.undos = in.integer(0, 1000000);
    game.claims = in.integer(0, kMaxRounds);
    in.lineDone();
    // Stops at the first failure, so a damaged count cannot run the loop up to a thousand times
    // for nothing.
    for (int k = 0; k < rounds && in.ok(); ++k) {
        RoundResult result;
        in.line("round");
        in.seats(result.points, 1, -kMaxScore, kMaxScore);
        result.moon = in.integer(0, kSeats);
        result.queenTaker = in.integer(0, kSeats);
        in.lineDone();
        game.rounds.push_back(result);
    }
    in.line("computers");
    game.gameSeed = in.word32();
    for (int seat = 1; seat <= kSeats; ++seat) {
        game.levels[static_cast<std::size_t>(seat)] =
            static_cast<hearts::Level>(in.integer(0, hearts::kLevels - 1));
    }
    in.lineDone();
    // A game kept before deals were committed has no such line.
    if (version >= 2) {
        in.line("deals");
        const std::string_view secret = in.word();
        if (secret != "-") {
            game.dealSecret = hearts::dealSecretFromHex(secret);
            if (!game.dealSecret) {
                in.fail();
            }
        }
        game.practice = in.flag();
        in.lineDone();
    }
    for (int seat = 1; seat <= kSeats; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        in.line("seat");
        in.integer(seat, seat);
        const std::optional<std::string> name = textOfHex(in.word());
        const std::optional<std::string> address = textOfHex(in.word());
        game.justWatching[index] = in.flag();
        in.lineDone();
        // A name or address whose hex cannot be read refuses the game; the remaining seat lines
        // are not read.
        if (!name || !address) {
            in.fail();
            break;
        }
        game.names[index] = *name;
        game.addresses[index] = *address;
    }
    // The game is only handed back once every line has been read cleanly, the reader stands
    // exactly at the check line, and the cards and turns hold together.
    if (!in.ok() || in.at() != checkAt + 1 || !cardsAddUp(game) || !turnsHold(game)) {
        return {std::nullopt, Fault::Damaged};
    }
    return {std::move(game), Fault::None};
}

const char* faultText(Fault fault) {
    // Each fault gives a short clause. None gives the empty string, and so does any value outside
    // the listed ones.
    switch (fault) {
    case Fault::None:
        return "";
    case Fault::Damaged:
        return "it is damaged";
    case Fault::NewerVersion:
        return "it was kept by a newer version of Hearts";
    case Fault::TooLarge:
        return "it is too large to be a kept game";
    case Fault::NotAGame:
        return "it is not a kept game";
    }
    return "";
}

} // namespace keptgame
