#pragma once

#include <QString>

#include <array>
#include <vector>

// Every finished game this player played, kept in one versioned text file
// beside the settings, and what the statistics make of them. Plain Qt Core:
// the window draws them, the program adds a game at its end.
struct GameRecord {
    static constexpr int kSeats = 4;
    qint64 startedAt = 0; // seconds since 1970 (UTC)
    qint64 finishedAt = 0;
    // The computer players' level ("Classic", "Strong", "Expert" or "Mixed") and the
    // house rules as their code (empty: the standard game).
    QString level;
    QString rules;
    bool safeFirstTrick = false;
    int playTo = 100;
    int rounds = 0;
    int mySeat = 1;
    std::array<QString, kSeats + 1> names;
    std::array<int, kSeats + 1> scores{};
    std::array<int, kSeats + 1> moons{};  // moons shot, per seat
    std::array<int, kSeats + 1> queens{}; // queens of spades taken, per seat
    int undos = 0;                        // cards taken back
    int claims = 0;                       // rounds ended by a claim

    // My place at the end: 1 for the lowest score; seats tied share the
    // better place.
    int place() const;
    bool won() const { return place() == 1; }
    int myScore() const { return scores[static_cast<std::size_t>(mySeat)]; }
    double pointsPerHand() const { return rounds > 0 ? double(myScore()) / rounds : 0.0; }
    // The rules in words for a table's row: "Standard", "House rules JQ".
    QString rulesText() const;
};

// A set of games of one level and one set of rules, summed up.
struct RecordTotals {
    QString level;
    QString rules;
    int games = 0;
    int won = 0;
    double winRate() const { return games > 0 ? double(won) / games : 0.0; }
    double averagePlace = 0;
    double pointsPerHand = 0;
    int moonsShot = 0;
    int moonsAgainst = 0;
    int queens = 0;
    int best = 0;  // my lowest final score
    int worst = 0; // my highest
    int undoGames = 0;
};

class GameRecords {
public:
    // Version 2 knows games against Expert computer players; a file is
    // written as version 1 while it holds none, so an older copy still
    // reads it.
    static constexpr int kVersion = 2;

    // Reads the file. One that cannot be read (damaged, of a newer version)
    // is set aside beside it and the records start empty; the answer then
    // says so in a sentence for the player, else it is empty.
    QString load(const QString& path);
    const QString& path() const { return m_path; }
    // A finished game, kept at once; false with the reason when the file
    // could not be written (the game stays in memory).
    bool add(const GameRecord& game, QString* error = nullptr);
    // Forgets every game; the file is written empty.
    bool reset(QString* error = nullptr);
    const std::vector<GameRecord>& games() const { return m_games; }

    // By level, then rules, in the order first played.
    std::vector<RecordTotals> totals() const;
    // Every game as comma-separated values, one line each with a header.
    QString csv() const;
    // The file's text.
    QString text() const;

private:
    bool save(QString* error);

    QString m_path;
    std::vector<GameRecord> m_games;
};
