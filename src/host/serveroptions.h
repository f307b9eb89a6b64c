#pragma once

#include "announcement.h"
#include "computerseats.h"
#include "houserules.h"
#include "protocol.h"

#include <QString>

#include <cstdint>
#include <optional>

class QCommandLineParser;

// How hearts-server is asked to run its table, as read from its command
// line: every value checked, with the defaults of a table nobody tuned.
struct ServerOptions {
    int port = protocol::kPort;
    // Replays a game; the clock's when not given.
    std::optional<std::uint32_t> seed;
    int botSpeedMs = 1000;
    int pauseMs = 1000;
    // The table's name players see; "hearts-server on <host>" when not given.
    std::optional<QString> tableName;
    int loginTimeoutSeconds = 20;
    int turnTimeoutSeconds = 60;
    ComputerSeats::Levels levels{};
    // Every game's house rules; without them a game plays what its starter
    // asks for.
    std::optional<hearts::HouseRules> tableRules;
    bool allowHints = false;
    bool endWithoutPoints = false;
    bool openRouter = false;
    bool announce = true;
    int announcePort = announcement::kPort;
    // Where the table's game is kept (--state).
    std::optional<QString> stateFile;
};

// The server's options and their help, added to a parser.
void addServerOptions(QCommandLineParser& parser);

// The options a parser has read, or why they cannot be used (`error`, a
// sentence naming the option and what it needs).
struct ServerOptionsRead {
    std::optional<ServerOptions> options;
    QString error;
};
ServerOptionsRead readServerOptions(const QCommandLineParser& parser);
