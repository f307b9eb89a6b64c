// hearts-server: a table host with no local player. Connection 1, the first
// to arrive, holds the host player's rights (start a game, remove players).
#include "cardname.h"
#include "dealsecret.h"
#include "keptgamefile.h"
#include "random.h"
#include "routeropener.h"
#include "serveroptions.h"
#include "tableserver.h"
#include "unhandlederror.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QSysInfo>

#include <bit>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A game taken up again waits this long at most for its players.
constexpr int kResumeHoldSeconds = 60;

int g_signalPipe[2] = {-1, -1};

// Runs inside the signal handler, so it only writes one byte to the pair's end 1, and the byte's
// value does not matter. The notifier set up in main then sees end 0 become readable and does the
// real work in the event loop. The write's result is not looked at.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

// Every message of the server goes through here: main also hands it to unhandlederror and to the
// server's onLog and onInternalError, so all stderr lines share the "hearts-server: " prefix.
void logLine(const QString& line) {
    std::fprintf(stderr, "hearts-server: %s\n", line.toLocal8Bit().constData());
}

// --deals: every round's four hands from a game's secret, as the host dealt
// them, and the commitment the secret answers to.
int printDeals(const QString& secretText, const QString& roundsText) {
    // The secret is checked before the rounds, so a bad secret is the only thing reported even
    // when --rounds is bad too. An empty --rounds means 30. Exit code 2 matches main's exit on a
    // bad option.
    const std::optional<hearts::DealSecret> secret =
        hearts::dealSecretFromHex(secretText.toStdString());
    bool ok = true;
    const int rounds = roundsText.isEmpty() ? 30 : roundsText.toInt(&ok);
    // For example, a good secret with --rounds 0 gives ok true and rounds 0, which fails the range
    // test. A --rounds of "x" makes toInt set ok to false.
    if (!secret || !ok || rounds < 1 || rounds > 1000) {
        logLine(!secret ? QStringLiteral("--deals needs the secret as 64 hexadecimal digits")
                        : QStringLiteral("--rounds needs a number from 1 to 1000"));
        return 2;
    }
    // Indexed by the number passDirectionOf returns, so these names must stay in the order of that
    // enum's values.
    static constexpr std::array<const char*, 4> kPassing = {"no passing", "pass left", "pass right",
                                                            "pass across"};
    std::printf("Deals from the secret %s\nSHA-256 of the secret (committed before the game): "
                "%s\n",
                hearts::hexOf(*secret).c_str(), hearts::commitmentOf(*secret).c_str());
    for (int round = 1; round <= rounds; ++round) {
        // The standard game's passing; a game without the hand that holds
        // passes as its house rules say.
        std::printf("Round %d (%s)\n", round,
                    kPassing[static_cast<std::size_t>(hearts::passDirectionOf(round, {}))]);
        // The hands are indexed by seat, from 1 to kSeats, the same way as the loop below.
        const auto hands = hearts::dealtCards(*secret, round);
        for (int seat = 1; seat <= hearts::kSeats; ++seat) {
            std::string line;
            // Walks the set bits of the hand from the lowest. countr_zero gives the lowest card's
            // index, and left &= left - 1 clears that bit. For example, mask 0b1010 prints card 1,
            // then card 3, then stops at 0.
            for (hearts::CardMask left = hands[static_cast<std::size_t>(seat)]; left != 0;
                 left &= left - 1) {
                line += ' ' + hearts::cardCode(std::countr_zero(left));
            }
            std::printf("  seat %d:%s\n", seat, line.c_str());
        }
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hearts-server"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(HostGame::kVersion));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Hosts a table of Hearts with no local player. Players join with\n"
                       "'hearts <name> <this host's address> false'; the first connection holds\n"
                       "the host player's rights: it starts games and may remove players.\n"
                       "Computer players take every empty seat."));
    parser.addHelpOption();
    parser.addVersionOption();
    addServerOptions(parser);
    // process() handles --help, --version and unknown options before anything below runs.
    parser.process(app);
    // --deals is handled before the server options are validated, so printing deals needs no valid
    // server options and opens no socket.
    if (parser.isSet(QStringLiteral("deals"))) {
        return printDeals(parser.value(QStringLiteral("deals")),
                          parser.value(QStringLiteral("rounds")));
    }
    const ServerOptionsRead read = readServerOptions(parser);
    if (!read.options) {
        logLine(read.error);
        return 2;
    }
    const ServerOptions& chosen = *read.options;
    // With a given seed the game can be replayed. The seed in use is logged with the listening
    // port either way.
    if (chosen.seed) {
        processrandom::setSeed(*chosen.seed);
    } else {
        processrandom::seedFromClock();
    }

    unhandlederror::setHandler(logLine);

    TableServer::Options options;
    options.port = QString::number(chosen.port);
    options.pauseMs = chosen.pauseMs;
    options.headless = true;
    // The timeouts are converted from seconds to milliseconds. 0 stays 0, which the help text
    // calls never. The largest allowed value, 86400 s, gives 86,400,000 ms, which fits an int.
    options.loginTimeoutMs = chosen.loginTimeoutSeconds * 1000;
    options.turnTimeoutMs = chosen.turnTimeoutSeconds * 1000;
    TableServer server(options);
    // The two lambdas share this variable by reference. The server reads the current value for
    // every computer card, and a request can change it later. Negative requests are ignored.
    int botSpeed = chosen.botSpeedMs;
    server.botSpeed = [&botSpeed] { return botSpeed; };
    server.onBotSpeedRequest = [&botSpeed](int ms) {
        if (ms >= 0) {
            botSpeed = ms;
        }
    };
    server.setLevels(chosen.levels);
    server.setTableRules(chosen.tableRules);
    server.setHintsAllowed(chosen.allowHints);
    server.setEndWithoutPoints(chosen.endWithoutPoints);
    server.onLog = logLine;
    server.onInternalError = logLine;

    // The pair must exist before the handlers below are installed. Until then both ends are -1,
    // and onSignal would write to an invalid descriptor.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) {
        logLine(QStringLiteral("cannot set up signal handling"));
        return 1;
    }
    // When a signal's byte arrives, this logs and quits the event loop, so exec returns and main
    // can still close the router's port.
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [] {
        logLine(QStringLiteral("stopping"));
        QCoreApplication::quit();
    });
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    // The file is given to the server whether or not a game loads from it. A load problem is only
    // logged, and with no game the server starts an empty table.
    if (chosen.stateFile) {
        server.setKeptGameFile(*chosen.stateFile);
        server.onKeepFailed = [](const QString& error) {
            logLine(QStringLiteral("the game cannot be kept: ") + error);
        };
        const keptgamefile::Loaded loaded = keptgamefile::load(*chosen.stateFile);
        if (!loaded.problem.isEmpty()) {
            logLine(loaded.problem);
        }
        if (loaded.game) {
            // Only seats with a non-empty kept name are listed as awaited. With none, the log says
            // "nobody".
            server.resumeGame(*loaded.game, kResumeHoldSeconds);
            QStringList people;
            for (int seat = 1; seat <= hearts::kSeats; ++seat) {
                const std::string& name = loaded.game->names[static_cast<std::size_t>(seat)];
                if (!name.empty()) {
                    people << QStringLiteral("%1 (seat %2)")
                                  .arg(QString::fromStdString(name))
                                  .arg(seat);
                }
            }
            logLine(QStringLiteral("took up the game kept in %1, round %2; waiting up to %3 s "
                                   "for %4")
                        .arg(*chosen.stateFile)
                        .arg(loaded.game->roundNumber)
                        .arg(kResumeHoldSeconds)
                        .arg(people.isEmpty() ? QStringLiteral("nobody")
                                              : people.join(QStringLiteral(", "))));
        }
    }

    // Only a SocketException is caught here. Failing to listen is exit code 1, unlike the option
    // errors, which exit with 2.
    try {
        server.startListening();
    } catch (const SocketException& e) {
        logLine(QStringLiteral("cannot listen on port %1: %2").arg(chosen.port).arg(e.what()));
        return 1;
    }
    QStringList levelNames;
    for (int seat = 1; seat <= hearts::kSeats; ++seat) {
        levelNames << QString::fromLatin1(
            hearts::levelName(chosen.levels[static_cast<std::size_t>(seat)]));
    }
    logLine(QStringLiteral("computer players: ") + levelNames.join(QStringLiteral(", ")));
    // The rules are logged only when the table fixes them. An empty sentence means the standard
    // game.
    if (chosen.tableRules) {
        const std::string sentence = hearts::houseRulesSentence(*chosen.tableRules, false);
        logLine(QString::fromStdString(sentence.empty() ? "standard rules" : sentence));
    }
    // The port is read back from the server rather than taken from the options, because --port 0
    // is accepted and lets the system choose a port.
    logLine(QStringLiteral("listening on port %1, seed %2")
                .arg(server.listeningPort())
                .arg(processrandom::seed()));
    if (chosen.announce) {
        const QString table = chosen.tableName.value_or(QStringLiteral("hearts-server on ") +
                                                        QSysInfo::machineHostName());
        TableAnnouncer::Options announce;
        // readServerOptions keeps announce-port within 1 to 65535, so the cast to quint16 cannot
        // wrap.
        announce.port = static_cast<quint16>(chosen.announcePort);
        server.startAnnouncing(table, announce);
        logLine(
            QStringLiteral("announcing \"%1\" on UDP port %2").arg(table).arg(chosen.announcePort));
    }
    // Built even without --open-router, so its state can be checked after the event loop ends.
    RouterOpener opener;
    if (chosen.openRouter) {
        QObject::connect(&opener, &RouterOpener::opened, [](const router::Mapping& mapping) {
            logLine(QString::fromStdString(router::sentence(mapping)));
        });
        logLine(
            QStringLiteral("asking the router to open TCP port %1").arg(server.listeningPort()));
        opener.open(server.listeningPort(), QStringLiteral("Hearts table"));
    }
    const int result = QCoreApplication::exec();
    // A mapping that was made, or a request still in progress, is closed before exit, so the
    // router stops forwarding once the table is gone.
    if (opener.mapping().outcome == router::Outcome::Mapped || opener.busy()) {
        opener.close();
        logLine(QStringLiteral("the router's port is closed again"));
    }
    return result;
}
