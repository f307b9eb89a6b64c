// Figures of the host: whole computer games through the rules alone, and
// messages that TableServer takes from a loopback client when its tick is not
// the limit.
#include "hostgame.h"
#include "keptgamefile.h"
#include "protocol.h"
#include "random.h"
#include "tableserver.h"
#include "wiremessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

namespace {

// Counts messages and fires timers at once: no sockets, no delays.
class CountingEvents : public HostEvents {
public:
    void send(int, const std::string&) override { ++messages; }
    void closeConnection(int) override {}
    void timerChanged(Timer) override {}
    int botSpeedMs() override { return 0; }
    void internalError(const std::string&) override { ++errors; }
    long messages = 0;
    long errors = 0;
};

void BM_ComputerGames(benchmark::State& state) {
    processrandom::setSeed(1);
    long rounds = 0;
    for (auto _ : state) {
        CountingEvents events;
        HostGame game(events);
        game.course().startGame("Bench", 100, false);
        while (game.course().gameStarted()) {
            if (game.computerTimer().enabled) {
                game.computerTimerExpired();
            } else if (game.pauseTimer().enabled) {
                game.pauseTimerExpired();
            } else {
                state.SkipWithError("the game stopped");
                break;
            }
        }
        rounds += game.course().roundNumber();
        benchmark::DoNotOptimize(events.messages);
    }
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rounds/game"] =
        static_cast<double>(rounds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ComputerGames)->Unit(benchmark::kMicrosecond);

// A game in its third round, mid-trick, as the host keeps it.
KeptGame midGame() {
    processrandom::setSeed(3);
    CountingEvents events;
    HostGame game(events);
    game.course().startGame("Bench", 100, false);
    while (game.course().roundNumber() < 3 || game.course().round().hands[1].count() > 7 ||
           game.pauseTimer().enabled) {
        if (game.computerTimer().enabled) {
            game.computerTimerExpired();
        } else if (game.pauseTimer().enabled) {
            game.pauseTimerExpired();
        } else {
            break;
        }
    }
    return game.keptGame();
}

// The text a kept game is written as, made from the host's parts.
void BM_KeepEncode(benchmark::State& state) {
    const KeptGame game = midGame();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = keptgame::encode(game);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KeepEncode)->Unit(benchmark::kMicrosecond);

// What each card costs a host that keeps its game: the text, written whole
// and forced to the disk beside the old file (HEARTS_BENCH_DIR, else the
// temporary folder).
void BM_KeepToDisk(benchmark::State& state) {
    const KeptGame game = midGame();
    const QString folder = qEnvironmentVariable("HEARTS_BENCH_DIR", QDir::tempPath());
    const QString path = QDir(folder).filePath(QStringLiteral("hearts-keep-bench.txt"));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = keptgame::encode(game);
        bytes = text.size();
        QString error;
        if (!keptgamefile::save(path, text, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
    }
    QFile::remove(path);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KeepToDisk)->Unit(benchmark::kMillisecond);

void BM_TServerIntake(benchmark::State& state) {
    TableServer::Options options;
    options.port = QStringLiteral("0");
    options.receiveTickMs = 0;
    TableServer server(options);
    server.startListening();
    QTcpSocket client;
    client.connectToHost(QStringLiteral("127.0.0.1"), server.listeningPort());
    QByteArray received;
    // Waits until one of the texts arrives; false after ten seconds.
    auto waitFor = [&](std::initializer_list<QByteArray> texts) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            received += client.readAll();
            for (const QByteArray& text : texts) {
                if (received.contains(text)) {
                    return true;
                }
            }
        }
        return false;
    };
    if (!waitFor({"CMD_sendlogininfo+1"})) {
        state.SkipWithError("no login request");
        return;
    }
    client.write(QByteArray::fromStdString(wire::frame(
        protocol::build(protocol::Command::Logininfo, 1, protocol::kVersion, "Bench"))));
    if (!waitFor({"CMD_newplayerinfo+1+Bench"})) {
        state.SkipWithError("no login");
        return;
    }

    const int batch = static_cast<int>(state.range(0));
    // Messages the host takes without answering (fewer than a connection may
    // have waiting), then "I am playing", which the host answers at any
    // time: the answer means the whole batch was taken.
    QByteArray quiet;
    for (int i = 0; i < batch - 1; ++i) {
        quiet += QByteArray::fromStdString(
            wire::frame(protocol::build(protocol::Command::Botspeed, 1, 1000)));
    }
    const std::string marker = protocol::build(protocol::Command::Justwatch, 1,
                                               protocol::modeText(protocol::WatchMode::Play));
    const QByteArray answer = QByteArray::fromStdString(protocol::build(
        protocol::Command::Justwatching, 1, protocol::modeText(protocol::WatchMode::Play)));
    for (auto _ : state) {
        received.clear();
        client.write(quiet + QByteArray::fromStdString(wire::frame(marker)));
        if (!waitFor({answer})) {
            state.SkipWithError("the host did not answer");
            break;
        }
    }
    state.counters["messages/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * batch), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TServerIntake)->Arg(250)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
