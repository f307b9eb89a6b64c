/*
 * Declares the server's command-line options and turns a processed command line into checked
 * ServerOptions. addServerOptions must be applied to the parser before it processes the arguments,
 * and readServerOptions is called afterwards. Each reader leaves a field at its ServerOptions
 * default when its option is absent, or returns an error sentence. readServerOptions returns
 * either the complete options or the first error it meets, never both.
 */
#include "serveroptions.h"

#include "wiremessage.h"

#include <QCommandLineParser>
#include <QStringList>

namespace {

// Passed as the high bound to mean "no upper limit", which also changes the error sentence.
constexpr int kNoLimit = -1;
// Seconds in a day, the largest login or turn timeout accepted.
constexpr int kDaySeconds = 86400;
constexpr int kLastPort = 65535;

// A whole number of an option, kept as it is when the option is not given;
// an error sentence when it is not a number in range.
QString readInt(const QCommandLineParser& parser, const QString& name, int low, int high,
                int& value) {
    // An absent option returns an empty string, which callers read as "no error", and leaves the
    // default in value.
    if (!parser.isSet(name)) {
        return {};
    }
    int read = 0;
    // value is written only after every check passes, so a bad option never half-changes the
    // options. For example, --port 70000 reads 70000, which exceeds 65535, and gives "--port needs
    // a whole number from 0 to 65535". --bot-speed -5 gives "at least 0".
    if (!wire::parseInt(parser.value(name).toStdString(), read) || read < low ||
        (high != kNoLimit && read > high)) {
        return high == kNoLimit
                   ? QStringLiteral("--%1 needs a whole number of at least %2").arg(name).arg(low)
                   : QStringLiteral("--%1 needs a whole number from %2 to %3")
                         .arg(name)
                         .arg(low)
                         .arg(high);
    }
    value = read;
    return {};
}

QString readLevels(const QCommandLineParser& parser, ComputerSeats::Levels& levels) {
    // Giving both options is an error even when they would agree. With neither, levels keeps what
    // the caller passed in.
    const bool everySeat = parser.isSet(QStringLiteral("computer-level"));
    if (everySeat && parser.isSet(QStringLiteral("levels"))) {
        return QStringLiteral("--computer-level and --levels both say how the computer plays: "
                              "give one of them");
    }
    if (everySeat) {
        const auto level =
            hearts::levelNamed(parser.value(QStringLiteral("computer-level")).toStdString());
        if (!level) {
            return QStringLiteral("--computer-level needs classic, strong or expert");
        }
        // fill sets every element, index 0 included, though only seats 1 to kSeats are read.
        levels.fill(*level);
        return {};
    }
    if (!parser.isSet(QStringLiteral("levels"))) {
        return {};
    }
    const QStringList names = parser.value(QStringLiteral("levels")).split(QLatin1Char(','));
    // Exactly kSeats comma-separated names are needed, and each is trimmed, so "strong,
    // classic,classic ,expert" is accepted. The loop stops at the first bad name; the seats
    // already written don't matter because the error discards the whole ServerOptions.
    bool ok = names.size() == hearts::kSeats;
    for (int seat = 1; ok && seat <= hearts::kSeats; ++seat) {
        const auto level = hearts::levelNamed(names[seat - 1].trimmed().toStdString());
        ok = level.has_value();
        // value_or stores Classic for a bad name only to keep the element defined; the error
        // returned below keeps it from being used.
        levels[static_cast<std::size_t>(seat)] = level.value_or(hearts::Level::Classic);
    }
    return ok ? QString()
              : QStringLiteral("--levels needs four of classic, strong or expert, such as "
                               "strong,classic,classic,classic");
}

} // namespace

// The options appear in the help in this order. The --deals and --rounds entries are read by main
// itself, not by readServerOptions.
void addServerOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {QStringLiteral("port"), QStringLiteral("TCP port to listen on (default 7772)."),
         QStringLiteral("N")},
        {QStringLiteral("seed"),
         QStringLiteral("Seed of the random generator, to replay a game (default: the clock)."),
         QStringLiteral("N")},
        {QStringLiteral("bot-speed"),
         QStringLiteral("Delay of a computer player's card in ms (default 1000)."),
         QStringLiteral("MS")},
        {QStringLiteral("pause-ms"),
         QStringLiteral("Length of one pause tick between tricks and rounds in ms (default 1000)."),
         QStringLiteral("MS")},
        {QStringLiteral("table"),
         QStringLiteral("Name of the table that players see (default: hearts-server on <host>)."),
         QStringLiteral("NAME")},
        {QStringLiteral("login-timeout"),
         QStringLiteral("Close a connection that has not logged in after this many seconds "
                        "(default 20; 0: never)."),
         QStringLiteral("SECONDS")},
        {QStringLiteral("turn-timeout"),
         QStringLiteral("With two or more people seated, the computer moves for a person who "
                        "has not moved in this many seconds (default 60; 0: never)."),
         QStringLiteral("SECONDS")},
        {QStringLiteral("computer-level"),
         QStringLiteral("How the computer plays every seat it has: classic, strong (counts the "
                        "cards and searches) or expert (searches eight times as long) (default "
                        "classic)."),
         QStringLiteral("LEVEL")},
        {QStringLiteral("levels"),
         QStringLiteral("How the computer plays seats 1-4 when it has them: four of classic, "
                        "strong or expert, separated by commas (default "
                        "classic,classic,classic,classic)."),
         QStringLiteral("L1,L2,L3,L4")},
        {QStringLiteral("house-rules"),
         QStringLiteral("House rules of every game at this table, separated by commas: jack "
                        "(the jack of diamonds takes 10 off), queen (the queen of spades breaks "
                        "hearts), subtract (the moon takes 26 off the shooter), nohold (no hand "
                        "without passing); none for the standard game. Without it a game "
                        "plays the rules its starter asks for."),
         QStringLiteral("R1,R2,...")},
        {QStringLiteral("allow-hints"),
         QStringLiteral("Let the players ask for hints (the card the Strong computer player "
                        "would play in their place).")},
        {QStringLiteral("open-router"),
         QStringLiteral("Ask the home router (UPnP IGD, else NAT-PMP) to forward the table's "
                        "port to this computer while the table runs, so that friends on other "
                        "networks can join; the mapping is removed when the server stops.")},
        {QStringLiteral("end-without-points"),
         QStringLiteral("End a round by itself, at a trick's start, once the cards left carry "
                        "no points.")},
        {QStringLiteral("state"),
         QStringLiteral("Keep the table's game in FILE after every card. Started again with the "
                        "same FILE (after a stop, a crash or kill -9), the server takes the game "
                        "up where it stood and keeps every seat for its player (same name, same "
                        "address) for five minutes; the game waits up to a minute for them, "
                        "then the computer plays for whoever has not come back."),
         QStringLiteral("FILE")},
        {QStringLiteral("deals"),
         QStringLiteral("Print the deals of a game from the secret its host showed at the end "
                        "(64 hexadecimal digits), with the SHA-256 it committed to before the "
                        "game, and exit: anyone can check every hand against them."),
         QStringLiteral("SECRET")},
        {QStringLiteral("rounds"), QStringLiteral("How many rounds --deals prints (default 30)."),
         QStringLiteral("N")},
        {QStringLiteral("no-announce"),
         QStringLiteral("Do not announce the table on the local network.")},
        {QStringLiteral("announce-port"),
         QStringLiteral("UDP port the table is announced to (default 7772)."), QStringLiteral("N")},
    });
}

ServerOptionsRead readServerOptions(const QCommandLineParser& parser) {
    ServerOptions options;
    ServerOptionsRead read;
    // Every reader in this array runs, in list order, before any error is checked. The first
    // non-empty error in that order wins: a bad --port and a bad --levels together report only the
    // port.
    const QString errors[] = {
        readInt(parser, QStringLiteral("port"), 0, kLastPort, options.port),
        readInt(parser, QStringLiteral("announce-port"), 1, kLastPort, options.announcePort),
        readInt(parser, QStringLiteral("login-timeout"), 0, kDaySeconds,
                options.loginTimeoutSeconds),
        readInt(parser, QStringLiteral("turn-timeout"), 0, kDaySeconds, options.turnTimeoutSeconds),
        readInt(parser, QStringLiteral("bot-speed"), 0, kNoLimit, options.botSpeedMs),
        readInt(parser, QStringLiteral("pause-ms"), 0, kNoLimit, options.pauseMs),
        readLevels(parser, options.levels),
    };
    for (const QString& error : errors) {
        if (!error.isEmpty()) {
            read.error = error;
            return read;
        }
    }
    if (parser.isSet(QStringLiteral("house-rules"))) {
        // houseRulesNamed returns no value for any name it does not know, which makes the whole
        // option fail.
        options.tableRules =
            hearts::houseRulesNamed(parser.value(QStringLiteral("house-rules")).toStdString());
        if (!options.tableRules) {
            read.error = QStringLiteral("--house-rules needs names from jack, queen, subtract, "
                                        "nohold or none, such as jack,queen");
            return read;
        }
    }
    if (parser.isSet(QStringLiteral("seed"))) {
        bool ok = false;
        // toUInt sets ok to false for text it can't read as an unsigned number, so the seed stays
        // within 0 to 4294967295 as the message says.
        options.seed = parser.value(QStringLiteral("seed")).toUInt(&ok);
        if (!ok) {
            read.error = QStringLiteral("--seed needs a whole number from 0 to 4294967295");
            return read;
        }
    }
    if (parser.isSet(QStringLiteral("table"))) {
        options.tableName = parser.value(QStringLiteral("table"));
    }
    if (parser.isSet(QStringLiteral("state"))) {
        options.stateFile = parser.value(QStringLiteral("state"));
        // An empty path, as in --state "", is rejected here rather than when the file is first
        // written.
        if (options.stateFile->isEmpty()) {
            read.error = QStringLiteral("--state needs the path of a file");
            return read;
        }
    }
    options.endWithoutPoints = parser.isSet(QStringLiteral("end-without-points"));
    options.allowHints = parser.isSet(QStringLiteral("allow-hints"));
    options.openRouter = parser.isSet(QStringLiteral("open-router"));
    // Announcing is on unless it is turned off, unlike the other flags, which are off unless
    // given.
    options.announce = !parser.isSet(QStringLiteral("no-announce"));
    // options is filled in only here, once every check has passed.
    read.options = options;
    return read;
}
