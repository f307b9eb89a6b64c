#pragma once

#include "hostevents.h"
#include "playertable.h"

#include <array>
#include <cstdint>
#include <string>

// The people at a table: the connections and their numbers, logins and
// names, seats kept for players who dropped, who just watches, and the
// lines a connection may have relayed to the others. Every message to a
// connection goes out here, and only to a connection that has logged in.
struct KeptGame;

class TableSessions {
public:
    // Names are cut to this many bytes (whole characters), chat lines to
    // this many characters.
    static constexpr std::size_t kMaxName = 32;
    static constexpr std::size_t kMaxChat = 1000;
    // What one connection may have relayed to the others: a burst, then a
    // steady rate; beyond it a line is dropped and its sender told.
    static constexpr double kRelayBurst = 10;
    static constexpr double kRelayPerSecond = 2;
    // A seat kept for a player who dropped stays theirs this long at most.
    static constexpr std::int64_t kKeptSeatMs = 5 * 60 * 1000;

    explicit TableSessions(HostEvents& events);

    void setRelayLimits(double burst, double perSecond);
    // A headless host (hearts-server) has no player of its own: connection
    // 1 is a remote player like any other.
    void setHeadless(bool headless) { m_headless = headless; }
    bool headless() const { return m_headless; }

    // --- connections ---
    // The number for a connection that is waiting: 1..9, or 10 when full.
    // A seat kept for a player who dropped is given only when no other
    // number is free, and then only until the login shows who came: the
    // seat's own player keeps it, anyone else is told the table is full.
    int chooseConnectionNumber();
    void connectionAccepted(int number, const std::string& address);
    // A login: a player whose seat is kept moves to it (and logs in again
    // there), a stranger on a kept seat is turned away; anyone else is
    // named (made unique) and told who is here. Answers whether the
    // connection logged in under this number.
    bool logIn(int number, const std::string& version, const std::string& askedName);
    // The connection of a number has gone: the others are told, and a
    // seated player who drops while a game runs has the seat kept. Answers
    // whether the number was someone's (logged in).
    bool depart(int number, bool gameRunning);
    // Closes a connection (the host player's removal).
    void disconnect(int number);

    // --- what a connection's copy understands (CMD_features) ---
    enum Feature : unsigned {
        kClaim = 1u << 0,
        kRoundSeen = 1u << 1,
        kDeals = 1u << 2,
        kTurns = 1u << 3,
        kLink = 1u << 4,
    };
    void setFeatures(int number, unsigned features);
    bool understands(int number, Feature feature) const {
        return loggedIn(number) && (m_features[static_cast<std::size_t>(number)] & feature) != 0;
    }

    // --- a watched link (copies that said "link") ---
    // A connection that said "link" and has not been heard this long is
    // quiet: the others who said "link" are told every second, and again
    // when it is heard. Older copies send nothing unasked, so their silence
    // says nothing.
    static constexpr std::int64_t kQuietMs = 3000;
    // Something came from the connection.
    void heard(int number);
    // Once a second: each copy that said "link" hears that the host is
    // there and which connections are quiet. Answers whether any copy at
    // the table watches its link (the host's second runs only then).
    bool tickLinks();
    bool linksWatched() const;
    // How long a connection has not been heard.
    std::int64_t quietMs(int number) const;

    // --- tokens: a seat taken back from any address ---
    // A seated player whose copy said "link" is given the seat's token
    // (made once, kept while the seat is theirs or kept for them).
    void giveToken(int number);
    // A connection presents a seat's token before its login.
    void presentToken(int number, const std::string& token);
    // A seat kept for a player whose copy watches its link (it holds the
    // seat's token) is left to them this much longer after they dropped:
    // their copy is coming back by itself. 0 for any other seat.
    static constexpr std::int64_t kReturnGraceMs = 5000;
    std::int64_t returnGraceMs(int seat) const;
    // The connection closed right now because its player is back on a new
    // one: nobody else moves for the seat meanwhile.
    bool beingReplaced(int number) const { return number != 0 && number == m_replacing; }

    // --- who is here ---
    bool connected(int number) const;
    // Whether a connection has sent its login. Until it has, it holds its
    // number and nothing else: it is sent nothing, its requests count for
    // nothing, and the computer plays its seat.
    bool loggedIn(int number) const;
    // Logged in: the number is someone's.
    bool present(int number) const { return connected(number) && loggedIn(number); }
    // A seat that nobody plays right now: empty, left, or just watching.
    bool isComputerSeat(int seat) const;
    // Seats that people sit in now, playing or watching.
    int peopleSeated() const;
    // The watchers logged in.
    int watchersPresent() const;
    const std::string& name(int number) const { return m_players[number].name; }
    const PlayerTable& players() const { return m_players; }
    PlayerTable& players() { return m_players; }
    // The highest number given so far: the numbers messages go to.
    int numbersGiven() const { return m_numbersGiven; }

    // A seat's player lets the computer play it, or takes it back; every
    // connection is told.
    void setJustWatching(int seat, bool watching);
    // A new game: every seat's player plays it, nobody is told.
    void everyonePlays();

    // --- kept seats ---
    // The player who dropped from a seat during this game, kept until the
    // seat is taken back, the game ends or kKeptSeatMs have passed; empty
    // when none.
    const std::string& droppedName(int seat) const;
    void forgetDroppedPlayers();
    // Who sits where, for a kept game: the seat's person, or the player
    // it is kept for.
    void keepSeats(KeptGame& game) const;
    // A kept game taken up again: every seat's person has it kept for them
    // from now (the host's own seat excepted, whose player comes back as
    // the host). Answers the seats kept or held (bit s: seat s).
    unsigned resumeSeats(const KeptGame& game);

    // --- messages ---
    void sendTo(int number, const std::string& text);
    // Sends to every connection in use, in ascending number; the text is
    // made only when somebody is there to get it.
    template <typename Make> void sendAll(Make&& make) {
        if (anyPresent()) {
            const std::string text = make();
            for (int number = 1; number <= m_numbersGiven; ++number) {
                sendTo(number, text);
            }
        }
    }
    // A status line in the chat of everyone at the table.
    void statusToAll(const std::string& text);
    // Chat, actions and chatter sounds passed on to everyone, within the
    // sender's allowance.
    void relayChat(int sender, const std::string& text);
    void relayAction(int sender, const std::string& text);
    void relayChatterSound(int sender, int sound);

private:
    bool anyPresent() const;
    // The seat kept for this name from this address, or 0.
    int keptSeatFor(const std::string& name, const std::string& address);
    // The seat whose token this is, its player there or away; 0 for none.
    int seatOfToken(const std::string& token);
    // Another connection with this name and address that has been quiet
    // for kQuietMs: its player is back on a new one. 0 for none.
    int staleTwin(int number, const std::string& name) const;
    // The seat a login belongs to by its token or as a quiet connection's
    // twin: its old connection is closed (the seat kept, in a game) and
    // the login takes its number. 0 when neither applies.
    int replacedSeat(int number, const std::string& name);
    bool seatKept(int seat);
    void forgetExpiredSeats();
    // The name, or the name with " (2)", " (3)" ... when someone else at
    // the table has it already or a seat is kept for it.
    std::string uniqueName(const std::string& name, int number) const;
    // Numbers a and b trade their connections (see HostEvents::swapNumbers).
    void swapConnections(int a, int b);
    // A login whose name and address match a seat kept for another number
    // moves there; a stranger on a kept seat is turned away. Answers
    // whether the login goes on under its number.
    bool placeLogin(int number, const std::string& name);
    // Takes one relay from a connection's allowance; false when it is spent.
    bool mayRelay(int number);

    HostEvents& m_events;
    PlayerTable m_players;
    std::array<bool, kPlayerRecords + 1> m_loggedIn{};
    std::array<unsigned, kPlayerRecords + 1> m_features{};
    // Per connection: when it was last heard, whether the others were told
    // it is quiet, its seat's token, and a token it presented.
    std::array<std::int64_t, kPlayerRecords + 1> m_heardMs{};
    std::array<bool, kPlayerRecords + 1> m_quietTold{};
    std::array<std::string, kPlayerRecords + 1> m_tokens{};
    std::array<std::string, kPlayerRecords + 1> m_presented{};
    int m_replacing = 0;
    int m_numbersGiven = 0;
    bool m_headless = false;
    // Per seat: who dropped from it during this game, and from where.
    struct DroppedPlayer {
        std::string name;
        std::string address;
        std::int64_t atMs = 0;
        std::string token;
    };
    std::array<DroppedPlayer, kSeats + 1> m_dropped{};
    struct Allowance {
        double lines = kRelayBurst;
        std::int64_t atMs = -1;
        bool told = false;
    };
    double m_relayBurst = kRelayBurst;
    double m_relayPerSecond = kRelayPerSecond;
    std::array<Allowance, kPlayerRecords + 1> m_relays{};
};
