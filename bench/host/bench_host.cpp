// The host's transport, measured against the real quenzar-host over
// loopback: how long a click waits for its answer, and what a waiting host
// costs when nobody does anything.
//
// Usage: bench_host [--host PATH] [--moves N] [--idle-seconds S]
// Prints one Markdown section ("## Host") with the command that made it.

#include "boardtracker.h"
#include "commands.h"
#include "messages.h"
#include "protocolclient.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The first build handed out one message per 10 ms; a click sent sooner after the
// previous answer would have measured that pacing; the gap is kept so figures
// stay comparable with the first build's.
// A real player clicks far more slowly still.
constexpr auto ClickGap = 12ms;
// One tick of the round clock so long that no round ends during the run.
constexpr int EndlessSecondMs = 24 * 60 * 60 * 1000;

struct Options {
    QString host;
    int moves = 2000;
    int idleSeconds = 30;
};

// The host program, started on a free port.
class HostProcess {
public:
    bool start(const QString &program, const QStringList &arguments)
    {
        m_process.start(program, QStringList{"--port", "0"} + arguments);
        if (!m_process.waitForStarted(10000))
            return false;
        static const QRegularExpression listening("listening on port (\\d+)");
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(10000))
                return false;
        const auto match = listening.match(QString::fromUtf8(m_process.readLine()));
        m_port = match.hasMatch() ? match.captured(1).toUShort() : 0;
        // The host's log is not read further: let it go nowhere.
        m_process.setStandardOutputFile(QProcess::nullDevice());
        return m_port != 0;
    }
    ~HostProcess()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    quint16 port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

// Context switches of all the process's threads and its CPU time so far.
struct Usage {
    long long switches = 0;
    double cpuMs = 0;
};

Usage usageOf(qint64 pid)
{
    Usage usage;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + "/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                usage.switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        // Fields after the command name, which may hold blanks: utime and stime are the 12th and 13th.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            usage.cpuMs = (fields[11].toDouble() + fields[12].toDouble()) * 1000.0 / sysconf(_SC_CLK_TCK);
    }
    return usage;
}

void pause(std::chrono::milliseconds length)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < length.count())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(length.count() - clock.elapsed()));
}

double percentile(std::vector<double> sorted, double p)
{
    if (sorted.empty())
        return 0;
    const std::size_t index = std::min(sorted.size() - 1, std::size_t(p * double(sorted.size() - 1) + 0.5));
    return sorted[index];
}

struct Latency {
    std::vector<double> samplesMs;
    int games = 0;
    int refused = 0;
};

// Plays solo games without end: each click waits ClickGap after the previous
// answer, and each board cleared starts a new game.
std::optional<Latency> measureLatency(const Options &options)
{
    HostProcess host;
    if (!host.start(options.host, {"--second-ms", QString::number(EndlessSecondMs), "--seed", "1"}))
        return std::nullopt;
    ProtocolClient client;
    BoardTracker board;
    Latency result;
    QElapsedTimer sent;
    bool waiting = false;

    const auto startGame = [&] {
        ++result.games;
        client.send(msg::StartGameRequest{"Bench", 1}.text());
    };
    const auto click = [&] {
        const auto move = board.legalMove();
        if (!move)
            return;
        waiting = true;
        sent.start();
        client.send(msg::SelectTile{client.slot(), move->first, move->second}.text());
    };
    client.onMessage = [&](const std::string &message) {
        board.apply(message);
        const std::string_view name = commandOf(message);
        if (name == cmd::setnntile) {
            if (waiting)
                result.samplesMs.push_back(double(sent.nsecsElapsed()) / 1e6);
            waiting = false;
            QTimer::singleShot(ClickGap, Qt::PreciseTimer, &client, click);
        } else if (name == cmd::error) {
            waiting = false;
            ++result.refused;
            QTimer::singleShot(ClickGap, Qt::PreciseTimer, &client, click);
        } else if (name == cmd::turnover) {
            waiting = false;
            QTimer::singleShot(ClickGap, Qt::PreciseTimer, &client, startGame);
        }
    };
    if (client.login(host.port(), "Bench") == 0)
        return std::nullopt;
    board.setSlot(client.slot());
    startGame();
    const int timeoutMs = options.moves * 100 + 60000;
    if (!client.waitUntil([&] { return int(result.samplesMs.size()) >= options.moves; }, timeoutMs))
        return std::nullopt;
    client.onMessage = nullptr;
    return result;
}

struct Idle {
    double wakeupsPerSecond = 0;
    double cpuMs = 0;
};

Idle measureIdle(qint64 pid, int seconds)
{
    pause(1s); // let start-up and login settle
    const Usage before = usageOf(pid);
    QElapsedTimer clock;
    clock.start();
    pause(std::chrono::seconds(seconds));
    const Usage after = usageOf(pid);
    return {double(after.switches - before.switches) * 1000.0 / double(clock.elapsed()), after.cpuMs - before.cpuMs};
}

std::optional<std::pair<Idle, Idle>> measureIdleHost(const Options &options)
{
    HostProcess host;
    if (!host.start(options.host, {"--seed", "1"}))
        return std::nullopt;
    ProtocolClient client;
    if (client.login(host.port(), "Idle") == 0)
        return std::nullopt;
    const Idle waiting = measureIdle(host.pid(), options.idleSeconds);
    client.send(msg::StartGameRequest{"Idle", 1}.text());
    if (!client.waitFor(cmd::setnntile))
        return std::nullopt;
    // A round lasts 93 s: long enough for a run of the default length.
    const Idle inRound = measureIdle(host.pid(), std::min(options.idleSeconds, 85));
    return std::pair(waiting, inRound);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Options options;
    options.host = QCoreApplication::applicationDirPath() + "/../quenzar-host";
    const QStringList arguments = app.arguments();
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == "--host")
            options.host = arguments[i + 1];
        else if (arguments[i] == "--moves")
            options.moves = std::max(1, arguments[i + 1].toInt());
        else if (arguments[i] == "--idle-seconds")
            options.idleSeconds = std::max(1, arguments[i + 1].toInt());
    }
    if (!QFileInfo(options.host).isExecutable()) {
        std::fprintf(stderr, "bench_host: no host program at %s (--host PATH)\n", qPrintable(options.host));
        return 1;
    }

    const auto latency = measureLatency(options);
    if (!latency) {
        std::fprintf(stderr, "bench_host: the latency run did not finish\n");
        return 1;
    }
    const auto idle = measureIdleHost(options);
    if (!idle) {
        std::fprintf(stderr, "bench_host: the idle run did not finish\n");
        return 1;
    }

    std::vector<double> sorted = latency->samplesMs;
    std::sort(sorted.begin(), sorted.end());
    std::printf("## Host\n\n"
                "The headless host `quenzar-host` over loopback TCP, driven by a bench client\n"
                "in another process. Click to reply: the time from sending \"%s\"\n"
                "to receiving \"%s\" in a solo Normal game with a clock that never\n"
                "runs out, a legal tile clicked %lld ms after each answer (the first build\n"
                "dispatched at most one message per 10 ms), a new game after each cleared board. Idle:\n"
                "one logged-in player doing nothing, context switches of all the host's\n"
                "threads and its CPU time from /proc, first with no game, then during a round\n"
                "(1000 ms clock).\n\n",
                std::string(cmd::selecttile).c_str(), std::string(cmd::setnntile).c_str(),
                static_cast<long long>(ClickGap.count()));
    std::printf("```\nbuild/bench/bench_host --moves %d --idle-seconds %d\n```\n\n", options.moves,
                options.idleSeconds);
    std::printf("| measure | value | goal |\n|---|---:|---|\n");
    std::printf("| click to reply, p50 | %.3f ms | under 1 ms |\n", percentile(sorted, 0.50));
    std::printf("| click to reply, p90 | %.3f ms | |\n", percentile(sorted, 0.90));
    std::printf("| click to reply, p99 | %.3f ms | |\n", percentile(sorted, 0.99));
    std::printf("| click to reply, max | %.3f ms | |\n", sorted.back());
    std::printf("| moves measured (games, refused clicks) | %zu (%d, %d) | at least 2000 |\n", sorted.size(),
                latency->games, latency->refused);
    std::printf("| idle, no game: wakeups per second | %.2f | at most 2 |\n", idle->first.wakeupsPerSecond);
    std::printf("| idle, no game: CPU over %d s | %.0f ms | |\n", options.idleSeconds, idle->first.cpuMs);
    std::printf("| idle, in a round: wakeups per second | %.2f | |\n", idle->second.wakeupsPerSecond);
    std::printf("| idle, in a round: CPU over %d s | %.0f ms | |\n", std::min(options.idleSeconds, 85),
                idle->second.cpuMs);
    return 0;
}
