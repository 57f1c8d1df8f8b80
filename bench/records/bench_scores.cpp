// quenzar-scores under load over loopback: score posts and list page loads per
// second, with a bounded load generator (a fixed number of requests, a time
// cap, 127.0.0.1 only). The server runs in-process on an ephemeral port with
// its database in a fresh temporary folder. Prints one Markdown table.
//
//   bench_scores [--requests N] [--clients C] [--seconds S]

#include "scorestore.h"
#include "scoreserver.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Result
{
    int done = 0;
    int failed = 0;
    double seconds = 0;
    std::vector<double> latencies; // milliseconds
};

// Runs `requests` GETs spread over `clients` threads, stopping early at the time cap.
Result load(int port, int requests, int clients, double secondsCap, bool keepAlive,
            const std::function<std::string(int)> &target)
{
    Result result;
    std::mutex mutex;
    std::atomic<int> next{0};
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(secondsCap);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(keepAlive);
            std::vector<double> mine;
            int failed = 0;
            for (int i = next++; i < requests && Clock::now() < deadline; i = next++) {
                const auto sent = Clock::now();
                const auto reply = client.Get(target(i).c_str());
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                if (!reply || reply->status != 200)
                    ++failed;
            }
            std::lock_guard lock(mutex);
            result.latencies.insert(result.latencies.end(), mine.begin(), mine.end());
            result.failed += failed;
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.done = int(result.latencies.size());
    std::sort(result.latencies.begin(), result.latencies.end());
    return result;
}

double percentile(const std::vector<double> &sorted, double p)
{
    if (sorted.empty())
        return 0;
    return sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size())))];
}

void printRow(const char *label, const Result &result)
{
    std::printf("| %s | %d | %d | %.2f | %.0f | %.2f | %.2f |\n", label, result.done, result.failed, result.seconds,
                result.done / result.seconds, percentile(result.latencies, 0.5), percentile(result.latencies, 0.99));
}

} // namespace

int main(int argc, char **argv)
{
    int requests = 2000;
    int clients = 2;
    double seconds = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--requests"))
            requests = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--clients"))
            clients = std::clamp(std::atoi(argv[i + 1]), 1, 16);
        else if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::clamp(std::atof(argv[i + 1]), 1.0, 300.0);
    }

    char folderTemplate[] = "/tmp/bench_scores.XXXXXX";
    if (!mkdtemp(folderTemplate)) {
        std::perror("bench_scores: mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = folderTemplate;
    int status = 0;
    {
        ScoreStore store((folder / "scores.sqlite").string());
        ScoreServer server(store, {});
        const int port = server.bind("127.0.0.1", 0);
        std::thread serving([&server] { server.run(); });

        std::string command = "bench_scores";
        for (int i = 1; i < argc; ++i)
            command += std::string(" ") + argv[i];
        std::printf("Command: `%s` (%d requests per row, %d client threads, cap %.0f s per row;"
                    " server in-process on 127.0.0.1)\n\n", command.c_str(), requests, clients, seconds);
        std::printf("| requests | done | failed | seconds | per second | median (ms) | p99 (ms) |\n");
        std::printf("|---|---:|---:|---:|---:|---:|---:|\n");

        const Result posts = load(port, requests, clients, seconds, true, [](int i) {
            return "/scgi-bin/quenzar.cgi?name=Player%20" + std::to_string(i % 300) + "&date=6/15/24&score="
                   + std::to_string(50000 + (i * 7919) % 90000);
        });
        printRow("post a score (keep-alive)", posts);
        const Result pages = load(port, requests, clients, seconds, true,
                                  [](int) { return std::string("/counter/quenzar.shtml"); });
        printRow("load the 100-row list (keep-alive)", pages);
        const Result fresh = load(port, requests, clients, seconds, false,
                                  [](int) { return std::string("/counter/quenzar.shtml"); });
        printRow("load the list, new connection each", fresh);

        server.stop();
        serving.join();
        status = posts.failed + pages.failed + fresh.failed ? 1 : 0;
    }
    std::filesystem::remove_all(folder);
    return status;
}
