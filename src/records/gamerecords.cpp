// The records file: "hearts-records 1", then one line per game, fields
// separated by tabs, names percent-encoded. A file with any line that is
// not a whole game is not read, never half read.
#include "gamerecords.h"

#include "savefile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <map>

namespace {

// Each seat takes four fields. The twelve fixed fields are "game", started, finished, level,
// rules, safe flag, playTo, rounds, mySeat, undos, claims and the seat count, so a whole line has
// 12 + 4 × 4 = 28 fields.
constexpr int kFieldsPerSeat = 4; // name, score, moons, queens
constexpr int kFixedFields = 12;
const QString kMagic = QStringLiteral("hearts-records");

// The levels the first version of the file knows.
const QStringList& firstLevels() {
    // A file holding only these levels is written as version 1. readLine also accepts "Expert",
    // which needs version 2.
    static const QStringList levels{QStringLiteral("Classic"), QStringLiteral("Strong"),
                                    QStringLiteral("Mixed")};
    return levels;
}

// Percent-encoding turns every character outside A–Z, a–z, 0–9 and -._~ into %XX, so tabs and
// newlines in a name cannot split a field or a line. The result is plain ASCII, which is why
// Latin-1 converts it exactly. An empty name is written as "-", which decodedName turns back into
// an empty string.
QString encodedName(const QString& name) {
    const QByteArray bytes = name.toUtf8().toPercentEncoding();
    return bytes.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(bytes);
}

QString decodedName(const QString& field) {
    return field == QLatin1String("-")
               ? QString()
               : QString::fromUtf8(QByteArray::fromPercentEncoding(field.toLatin1()));
}

// Seat arrays are indexed from 1 to kSeats; index 0 is never written. Seat 2, for example, fills
// fields 16 to 19.
QString lineOf(const GameRecord& game) {
    QStringList fields{QStringLiteral("game"),
                       QString::number(game.startedAt),
                       QString::number(game.finishedAt),
                       game.level,
                       game.rules.isEmpty() ? QStringLiteral("-") : game.rules,
                       QString::number(game.safeFirstTrick ? 1 : 0),
                       QString::number(game.playTo),
                       QString::number(game.rounds),
                       QString::number(game.mySeat),
                       QString::number(game.undos),
                       QString::number(game.claims),
                       QString::number(GameRecord::kSeats)};
    for (int seat = 1; seat <= GameRecord::kSeats; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        fields << encodedName(game.names[index]) << QString::number(game.scores[index])
               << QString::number(game.moons[index]) << QString::number(game.queens[index]);
    }
    return fields.join(QLatin1Char('\t'));
}

// Reads one game's line; false when any field is missing or out of range.
bool readLine(const QString& line, GameRecord& game) {
    // Tabs separate the fields and empty parts are kept, so a missing field changes the count and
    // the line is rejected.
    const QStringList f = line.split(QLatin1Char('\t'));
    if (f.size() != kFixedFields + kFieldsPerSeat * GameRecord::kSeats ||
        f[0] != QLatin1String("game") || f[11] != QString::number(GameRecord::kSeats)) {
        return false;
    }
    bool ok = true;
    // Every call clears ok if the field is not a number or lies outside [low, high]. It still
    // returns the value, so all fields are parsed, and the single ok decides the line at the end.
    // A field that cannot be parsed returns 0.
    auto number = [&](const QString& field, qint64 low, qint64 high) {
        bool good = false;
        const qint64 value = field.toLongLong(&good);
        ok = ok && good && value >= low && value <= high;
        return value;
    };
    // Times are seconds and must lie between 0 and 2^40.
    game.startedAt = number(f[1], 0, qint64(1) << 40);
    game.finishedAt = number(f[2], 0, qint64(1) << 40);
    game.level = f[3];
    game.rules = f[4] == QLatin1String("-") ? QString() : f[4];
    game.safeFirstTrick = number(f[5], 0, 1) == 1;
    game.playTo = static_cast<int>(number(f[6], 1, 100000));
    game.rounds = static_cast<int>(number(f[7], 0, 100000));
    // mySeat is limited to 1 to kSeats, so myScore() and the per-seat arrays are always indexed
    // inside their bounds.
    game.mySeat = static_cast<int>(number(f[8], 1, GameRecord::kSeats));
    game.undos = static_cast<int>(number(f[9], 0, 1000000));
    game.claims = static_cast<int>(number(f[10], 0, 100000));
    for (int seat = 1; seat <= GameRecord::kSeats; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        // The first field of the seat: seat 1 starts at 12, and seat 3 at 12 + 4 × 2 = 20.
        const qsizetype at = kFixedFields + kFieldsPerSeat * (seat - 1);
        game.names[index] = decodedName(f[at]);
        game.scores[index] = static_cast<int>(number(f[at + 1], -100000, 100000));
        game.moons[index] = static_cast<int>(number(f[at + 2], 0, 100000));
        game.queens[index] = static_cast<int>(number(f[at + 3], 0, 100000));
    }
    // The level must be one the file versions know. Any other level fails the line, and with it
    // the whole file.
    return ok && (firstLevels().contains(game.level) || game.level == QLatin1String("Expert"));
}

// Quotes a field only when it holds a comma, a double quote or a newline, doubling any inner
// quotes. For example, He said "hi" becomes "He said ""hi""".
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n'))) {
        return text;
    }
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

// Counts the seats whose score is strictly lower than mine, plus one. My own seat never counts,
// and ties do not push me down. Example: scores 40, 60, 40, 90 with mine at 60 gives place 3;
// scores 40, 40, 55, 70 with mine at 40 gives place 1.
int GameRecord::place() const {
    int place = 1;
    for (int seat = 1; seat <= kSeats; ++seat) {
        place += scores[static_cast<std::size_t>(seat)] < myScore() ? 1 : 0;
    }
    return place;
}

// Example: rules "JQ" with the safe first trick gives "House rules JQ, safe first trick", and no
// rules without it gives "Standard".
QString GameRecord::rulesText() const {
    QString text =
        rules.isEmpty() ? QStringLiteral("Standard") : QStringLiteral("House rules ") + rules;
    return safeFirstTrick ? text + QStringLiteral(", safe first trick") : text;
}

// m_path is kept even when reading fails, so later adds and resets still write to this path. A
// file that does not exist is not an error: the records start empty with no message.
QString GameRecords::load(const QString& path) {
    m_path = path;
    m_games.clear();
    QFile file(path);
    if (!file.exists()) {
        return QString();
    }
    QString why;
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("it cannot be opened");
    } else if (file.size() > 64 * 1024 * 1024) {
        why = QStringLiteral("it is too large");
    } else {
        // Skipping empty parts drops blank lines and the final newline. The first remaining line
        // must be exactly the magic word and a number, separated by one space.
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList head =
            lines.isEmpty() ? QStringList() : lines.front().split(QLatin1Char(' '));
        bool versionOk = false;
        const int version = head.size() == 2 ? head[1].toInt(&versionOk) : 0;
        if (head.size() != 2 || head[0] != kMagic || !versionOk) {
            why = QStringLiteral("it is damaged");
        } else if (version > kVersion) {
            why = QStringLiteral("it was written by a newer version of Hearts");
        } else {
            // The loop stops at the first bad line, since why is then no longer empty.
            for (qsizetype i = 1; i < lines.size() && why.isEmpty(); ++i) {
                GameRecord game;
                if (readLine(lines[i], game)) {
                    m_games.push_back(game);
                } else {
                    why = QStringLiteral("it is damaged");
                }
            }
        }
    }
    file.close();
    if (why.isEmpty()) {
        return QString();
    }
    // Drops the games read before the bad line, so a file is never half read.
    m_games.clear();
    // An empty answer means the file could not be set aside, and the message then says so.
    const QString aside = SaveFile::setAside(path);
    if (aside.isEmpty()) {
        return QStringLiteral("Your statistics could not be read (%1) nor set aside; they "
                              "start again empty.")
            .arg(why);
    }
    return QStringLiteral("Your statistics could not be read (%1); the file was set aside as %2 "
                          "and the statistics start again.")
        .arg(why, QFileInfo(aside).fileName());
}

// Writes version 1 when every game's level is one of the first levels, and kVersion otherwise. An
// empty set of records also gives version 1, and a single Expert game gives "hearts-records 2".
QString GameRecords::text() const {
    const bool onlyFirstLevels = std::all_of(m_games.begin(), m_games.end(), [](const auto& game) {
        return firstLevels().contains(game.level);
    });
    QString text = kMagic + QLatin1Char(' ') + QString::number(onlyFirstLevels ? 1 : kVersion) +
                   QLatin1Char('\n');
    for (const GameRecord& game : m_games) {
        text += lineOf(game) + QLatin1Char('\n');
    }
    return text;
}

// With no path (load was never called), nothing is written and the call reports success.
bool GameRecords::save(QString* error) {
    if (m_path.isEmpty()) {
        return true;
    }
    return SaveFile::save(m_path, text().toUtf8(), error);
}

// The game is added before saving, so it stays in memory even when the write fails.
bool GameRecords::add(const GameRecord& game, QString* error) {
    m_games.push_back(game);
    return save(error);
}

bool GameRecords::reset(QString* error) {
    m_games.clear();
    return save(error);
}

// Groups games by level together with rulesText, so the same rules with and without the safe first
// trick give separate rows. Rows come out in the order their first game appears.
std::vector<RecordTotals> GameRecords::totals() const {
    // Each row with the sums its averages come from.
    struct Sums {
        RecordTotals row;
        int places = 0;
        int hands = 0;
        int points = 0;
    };
    std::vector<Sums> sums;
    for (const GameRecord& game : m_games) {
        const QString rules = game.rulesText();
        auto at = std::find_if(sums.begin(), sums.end(), [&](const Sums& s) {
            return s.row.level == game.level && s.row.rules == rules;
        });
        if (at == sums.end()) {
            // best and worst start from the first game's score and not from 0, so min and max work
            // for any scores.
            at = sums.insert(sums.end(), Sums{RecordTotals{game.level, rules}});
            at->row.best = game.myScore();
            at->row.worst = game.myScore();
        }
        RecordTotals& row = at->row;
        const auto me = static_cast<std::size_t>(game.mySeat);
        ++row.games;
        row.won += game.won() ? 1 : 0;
        at->places += game.place();
        at->hands += game.rounds;
        at->points += game.myScore();
        row.moonsShot += game.moons[me];
        for (int seat = 1; seat <= GameRecord::kSeats; ++seat) {
            // Moons shot by every other seat in the game are counted against me.
            row.moonsAgainst +=
                seat != game.mySeat ? game.moons[static_cast<std::size_t>(seat)] : 0;
        }
        row.queens += game.queens[me];
        row.best = std::min(row.best, game.myScore());
        row.worst = std::max(row.worst, game.myScore());
        row.undoGames += game.undos > 0 ? 1 : 0;
    }
    std::vector<RecordTotals> rows;
    for (Sums& s : sums) {
        // A row exists only once it has a game, so games is never zero here. pointsPerHand divides
        // total points by total rounds, not the per-game ratios: 60 points in 10 rounds and 30 in
        // 20 give 90 / 30 = 3.0.
        s.row.averagePlace = double(s.places) / s.row.games;
        s.row.pointsPerHand = s.hands > 0 ? double(s.points) / s.hands : 0.0;
        rows.push_back(s.row);
    }
    return rows;
}

// Nine fixed columns, then four per seat, with each line ended by CRLF. Times are written in UTC
// in ISO format.
QString GameRecords::csv() const {
    QStringList header{
        QStringLiteral("started"), QStringLiteral("finished"),  QStringLiteral("level"),
        QStringLiteral("rules"),   QStringLiteral("play to"),   QStringLiteral("rounds"),
        QStringLiteral("place"),   QStringLiteral("undo used"), QStringLiteral("claims")};
    for (int seat = 1; seat <= GameRecord::kSeats; ++seat) {
        const QString s = QString::number(seat);
        header << QStringLiteral("seat %1 name").arg(s) << QStringLiteral("seat %1 score").arg(s)
               << QStringLiteral("seat %1 moons").arg(s) << QStringLiteral("seat %1 queens").arg(s);
    }
    QString text = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    auto when = [](qint64 seconds) {
        return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
    };
    for (const GameRecord& game : m_games) {
        // rulesText can contain a comma (", safe first trick"), so it goes through csvField; names
        // may contain commas too.
        QStringList fields{when(game.startedAt),
                           when(game.finishedAt),
                           game.level,
                           csvField(game.rulesText()),
                           QString::number(game.playTo),
                           QString::number(game.rounds),
                           QString::number(game.place()),
                           game.undos > 0 ? QStringLiteral("yes") : QStringLiteral("no"),
                           QString::number(game.claims)};
        for (int seat = 1; seat <= GameRecord::kSeats; ++seat) {
            const auto index = static_cast<std::size_t>(seat);
            fields << csvField(game.names[index]) << QString::number(game.scores[index])
                   << QString::number(game.moons[index]) << QString::number(game.queens[index]);
        }
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text;
}
