/*
 * Checks how a hearts-server command line becomes ServerOptions. readArguments registers the
 * options on a QCommandLineParser, parses a line with the program name in front, and hands the
 * parser to readServerOptions. Accepted sets must give options, an empty error and values that a
 * per-case predicate confirms. Refused sets must give no options and exactly the expected error
 * text. Each failure is labelled with the joined arguments.
 */
#include "serveroptions.h"

#include <QCommandLineParser>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Parsing must succeed even for the refused cases, because the range and form checks are made by
// readServerOptions, not by the parser.
ServerOptionsRead readArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    addServerOptions(parser);
    // QCommandLineParser::parse takes the first element as the program name, so the arguments
    // follow it.
    QStringList line = {QStringLiteral("hearts-server")};
    line += arguments;
    EXPECT_TRUE(parser.parse(line)) << parser.errorText().toStdString();
    return readServerOptions(parser);
}

} // namespace

TEST(ServerOptions, AcceptedSetsGiveTheirValues) {
    struct Case {
        QStringList arguments;
        std::function<bool(const ServerOptions&)> holds;
    };
    using hearts::Level;
    const std::vector<Case> cases = {
        {{},
         [](const ServerOptions& o) {
             // With no arguments: port and announce port 7772, no seed, 1000 ms bot speed and
             // pause, 20 s login and 60 s turn timeouts, Classic play, no table rules, and hints
             // and router off with announcing on. Only seat 1's level is checked.
             return o.port == 7772 && !o.seed && o.botSpeedMs == 1000 && o.pauseMs == 1000 &&
                    !o.tableName && o.loginTimeoutSeconds == 20 && o.turnTimeoutSeconds == 60 &&
                    o.levels[1] == Level::Classic && !o.tableRules && !o.allowHints &&
                    !o.openRouter && o.announce && o.announcePort == 7772;
         }},
        {{"--port", "0"}, [](const ServerOptions& o) { return o.port == 0; }},
        {{"--port", "65535", "--announce-port", "1"},
         [](const ServerOptions& o) { return o.port == 65535 && o.announcePort == 1; }},
        {{"--seed", "4294967295"}, [](const ServerOptions& o) { return o.seed == 4294967295u; }},
        {{"--seed", "0"}, [](const ServerOptions& o) { return o.seed == 0u; }},
        {{"--bot-speed", "0", "--pause-ms", "5"},
         [](const ServerOptions& o) { return o.botSpeedMs == 0 && o.pauseMs == 5; }},
        {{"--login-timeout", "0", "--turn-timeout", "86400"},
         [](const ServerOptions& o) {
             // 0 and 86400 are the ends of the range both timeouts accept.
             return o.loginTimeoutSeconds == 0 && o.turnTimeoutSeconds == 86400;
         }},
        {{"--computer-level", "Expert"},
         [](const ServerOptions& o) {
             // One --computer-level sets all four seats, and a capitalised name is accepted.
             return o.levels[1] == Level::Expert && o.levels[2] == Level::Expert &&
                    o.levels[3] == Level::Expert && o.levels[4] == Level::Expert;
         }},
        {{"--levels", "expert,classic,strong,strong"},
         [](const ServerOptions& o) {
             // --levels gives seats 1 to 4 in list order.
             return o.levels[1] == Level::Expert && o.levels[2] == Level::Classic &&
                    o.levels[3] == Level::Strong && o.levels[4] == Level::Strong;
         }},
        {{"--levels", "strong, classic,strong ,classic"},
         [](const ServerOptions& o) {
             // Spaces around the names are ignored.
             return o.levels[1] == Level::Strong && o.levels[2] == Level::Classic &&
                    o.levels[3] == Level::Strong && o.levels[4] == Level::Classic;
         }},
        {{"--house-rules", "jack,queen"},
         [](const ServerOptions& o) {
             // Only the named rules are turned on; subtract stays off.
             return o.tableRules && o.tableRules->jackOfDiamonds &&
                    o.tableRules->queenBreaksHearts && !o.tableRules->moonSubtracts;
         }},
        {{"--house-rules", "none"},
         [](const ServerOptions& o) { return o.tableRules == hearts::HouseRules{}; }},
        {{"--table", "Kitchen", "--allow-hints", "--open-router", "--no-announce"},
         [](const ServerOptions& o) {
             // Flags not given keep their defaults: no end without points, no state file.
             return o.tableName == QStringLiteral("Kitchen") && o.allowHints && o.openRouter &&
                    !o.announce && !o.endWithoutPoints && !o.stateFile;
         }},
        {{"--end-without-points", "--state", "/var/lib/hearts-server/table.state"},
         [](const ServerOptions& o) {
             return o.endWithoutPoints &&
                    o.stateFile == QStringLiteral("/var/lib/hearts-server/table.state");
         }},
    };
    // Every case must give options; a failure prints the error the reader returned.
    for (const Case& c : cases) {
        const ServerOptionsRead read = readArguments(c.arguments);
        const std::string what = c.arguments.join(QLatin1Char(' ')).toStdString();
        ASSERT_TRUE(read.options.has_value()) << what << ": " << read.error.toStdString();
        EXPECT_TRUE(read.error.isEmpty()) << what;
        EXPECT_TRUE(c.holds(*read.options)) << what;
    }
}

TEST(ServerOptions, RefusedSetsSayWhichOptionAndWhatItNeeds) {
    struct Case {
        QStringList arguments;
        const char* error;
    };
    // --port accepts 0 but --announce-port does not. 4294967296 is one past the largest seed.
    // Giving both --computer-level and --levels is refused even when they agree.
    const std::vector<Case> cases = {
        {{"--port", "65536"}, "--port needs a whole number from 0 to 65535"},
        {{"--port", "-1"}, "--port needs a whole number from 0 to 65535"},
        {{"--port", "seven"}, "--port needs a whole number from 0 to 65535"},
        {{"--announce-port", "0"}, "--announce-port needs a whole number from 1 to 65535"},
        {{"--announce-port", "70000"}, "--announce-port needs a whole number from 1 to 65535"},
        {{"--login-timeout", "86401"}, "--login-timeout needs a whole number from 0 to 86400"},
        {{"--turn-timeout", "-5"}, "--turn-timeout needs a whole number from 0 to 86400"},
        {{"--bot-speed", "-1"}, "--bot-speed needs a whole number of at least 0"},
        {{"--pause-ms", "1.5"}, "--pause-ms needs a whole number of at least 0"},
        {{"--levels", "strong,strong,strong"},
         "--levels needs four of classic, strong or expert, such as "
         "strong,classic,classic,classic"},
        {{"--levels", "strong,strong,strong,perfect"},
         "--levels needs four of classic, strong or expert, such as "
         "strong,classic,classic,classic"},
        {{"--computer-level", "hard"}, "--computer-level needs classic, strong or expert"},
        {{"--computer-level", "strong", "--levels", "strong,strong,strong,strong"},
         "--computer-level and --levels both say how the computer plays: give one of them"},
        {{"--house-rules", "jack,joker"},
         "--house-rules needs names from jack, queen, subtract, nohold or none, such as "
         "jack,queen"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "-3"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--state", ""}, "--state needs the path of a file"},
    };
    for (const Case& c : cases) {
        const ServerOptionsRead read = readArguments(c.arguments);
        const std::string what = c.arguments.join(QLatin1Char(' ')).toStdString();
        // A refused set gives no options at all, and the error must match the text exactly.
        EXPECT_FALSE(read.options.has_value()) << what;
        EXPECT_EQ(read.error.toStdString(), c.error) << what;
    }
}
