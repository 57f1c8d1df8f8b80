// What five computer opponents cost a host in the same process: wakeups of
// the process while they sit at a table with no game running (the goal is
// none), and CPU time per game while they play. The hosting player's own
// connection sits in slot 1 and only starts the games; the round clock runs
// fast and the opponents think at a fiftieth of their pace, so a game takes
// seconds, as with the load bench's short clock tick.
//
//   bench_computer_host [games] [idle seconds]   (defaults 3 and 5)

#include "computertable.h"
#include "messages.h"
#include "protocolclient.h"
#include "random.h"
#include "tserver.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

struct Usage {
    double cpuSeconds = 0;
    long wakeups = 0; // voluntary context switches: each time the process slept and woke
};

Usage usageNow()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6,
            u.ru_nvcsw};
}

/** Runs the event loop for `ms` without waking it (QTest::qWait polls every few ms). */
void idleFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int idleSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    constexpr int SecondMs = 20;
    constexpr int PacePercent = 2;

    Random random(4242);
    TServer server(random);
    server.setLogSink([](const std::string &) {});
    server.setSecondLength(std::chrono::milliseconds(SecondMs));
    server.setShowWinnersPath(false);
    server.listen(0);
    ComputerTable table(server, random);
    table.setPace(PacePercent);
    table.setPlayers(ComputerTable::MaxPlayers, Strength::Hard);

    ProtocolClient person;
    if (person.login(server.port(), "Bench") != 1) {
        std::fprintf(stderr, "bench_computer_host: could not log in\n");
        return 1;
    }
    if (!QTest::qWaitFor([&] { return table.seated() == ComputerTable::MaxPlayers; }, 10000)) {
        std::fprintf(stderr, "bench_computer_host: the computer opponents did not sit down\n");
        return 1;
    }
    person.setKeepHistory(false);

    // Idle: five seated, no game. Whatever wakes the process now is a cost of sitting there.
    idleFor(300);
    const Usage idleStart = usageNow();
    idleFor(idleSeconds * 1000);
    const Usage idleEnd = usageNow();

    std::vector<double> cpuPerGame;
    int finished = 0;
    for (int g = 0; g < games; ++g) {
        const Usage start = usageNow();
        person.send(msg::StartGameRequest{"Bench", 1}.text());
        bool over = false;
        person.onMessage = [&over](const std::string &m) { over = over || commandOf(m) == msg::Winner::name; };
        // Three rounds of 93 ticks and two pauses; extra rounds on a tie. Bounded at two minutes.
        finished += QTest::qWaitFor([&] { return over; }, 120 * 1000);
        cpuPerGame.push_back(usageNow().cpuSeconds - start.cpuSeconds);
        QTest::qWait(100);
    }

    std::printf("## Computer players: cost at the host\n\n");
    std::printf("`bench_computer_host %d %d` (make bench). One process: the host, the hosting player's connection "
                "in slot 1 and five Hard computer opponents in slots 2..6, over loopback. Wakeups are the process's "
                "voluntary context switches (each sleep and wake of the event loop); the timer that ends the bench's "
                "own idle wait is one of them.\n\n",
                games, idleSeconds);
    std::printf("| measure | value |\n|---|---:|\n");
    std::printf("| wakeups per second, five seated, no game (goal 0) | %.2f |\n",
                double(idleEnd.wakeups - idleStart.wakeups) / idleSeconds);
    std::printf("| CPU per second, five seated, no game | %.2f ms |\n",
                1000 * (idleEnd.cpuSeconds - idleStart.cpuSeconds) / idleSeconds);
    double total = 0;
    for (double c : cpuPerGame)
        total += c;
    std::printf("| CPU per Normal game, host and five opponents (%d of %d games reached a winner; %d ms clock tick, "
                "opponents at %d%% of their think time) | %.0f ms |\n",
                finished, games, SecondMs, PacePercent, 1000 * total / games);
    return finished == games ? 0 : 1;
}
