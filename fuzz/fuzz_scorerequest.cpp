// Request handling of the score server, the game directory's included: any
// bytes a client sends, as one connection to a real server on loopback, get a
// well-formed answer or a closed connection, never a server fault (a 500 is
// one), never markup from the request in a page, and the server keeps
// answering honest requests.
#include "gametoken.h"
#include "scoreserver.h"
#include "sqlitescorestore.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace {

// Stops the run on a broken expectation, saying which.
#define check(condition) \
    do { \
        if (!(condition)) { \
            std::fprintf(stderr, "fuzz_scorerequest: line %d: %s\n", __LINE__, #condition); \
            std::abort(); \
        } \
    } while (false)

// One server for the whole run, its lists in memory; posting rates off, so
// every posting reaches the store. Its directory is full from the start, with
// one game that never expires: every announcement is read and refused before
// a reachability check, so no input makes the server connect anywhere.
ScoreServerRules fuzzRules()
{
    ScoreServerRules rules;
    rules.rate = {0, 0};
    rules.connections.requestSeconds = 2;
    rules.directory.listedGames = 1;
    rules.directory.lifetimeSeconds = 1000000000;
    return rules;
}

struct Server
{
    Server() : store(":memory:"), server(store, {}, fuzzRules())
    {
        GameAnnouncement game;
        game.name = "Listed";
        game.host = "Host";
        game.port = 7772;
        game.variant = "normal";
        game.version = "1.0.8";
        store.announceGame(game, "192.0.2.1", "192.0.2.1", gameTokenDigest(newGameToken()), std::time(nullptr),
                           fuzzRules().directory);
        port = server.bind("127.0.0.1", 0);
        serving = std::thread([this] { server.run(); });
        serving.detach();
    }
    SqliteScoreStore store;
    ScoreServer server;
    int port = 0;
    std::thread serving;
};

// Sends the bytes over a fresh connection, closes the sending side and reads
// the answer until the server closes (bounded by time and size).
std::string exchange(int port, std::string_view request)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    check(fd >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    check(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    std::size_t sent = 0;
    while (sent < request.size()) {
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += std::size_t(n);
    }
    ::shutdown(fd, SHUT_WR);
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    char buffer[16384];
    while (answer.size() < 4 * 1024 * 1024 && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 5000) <= 0)
            break;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        answer.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return answer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Server *server = new Server; // never destroyed: its threads may run to the end
    static int runs = 0;
    const std::string answer = exchange(server->port, std::string_view(reinterpret_cast<const char *>(data), size));
    // Every answer in the stream (kept-alive requests may bring several) is well formed.
    for (std::size_t at = answer.find("HTTP/1."); at != std::string::npos; at = answer.find("\r\n\r\nHTTP/1.", at + 1)) {
        if (at != 0)
            at += 4;
        check(answer.size() >= at + 12);
        const std::string status = answer.substr(at + 9, 3);
        check(status != "500");
        check(status[0] >= '1' && status[0] <= '5');
    }
    check(answer.empty() || answer.rfind("HTTP/1.", 0) == 0);
    // Names and dates reach a page escaped: no markup the request brought.
    check(answer.find("<script") == std::string::npos);
    // And the server still serves the lists and the directory.
    if (++runs % 100 == 0) {
        for (const char *path : {"/counter/quenzar.shtml", "/games"}) {
            const std::string page = exchange(server->port, std::string("GET ") + path + " HTTP/1.0\r\n\r\n");
            if (page.rfind("HTTP/1.1 200 ", 0) != 0 && page.rfind("HTTP/1.0 200 ", 0) != 0) {
                std::fprintf(stderr, "%s after %d inputs: %.300s\n", path, runs, page.c_str());
                std::abort();
            }
        }
    }
    return 0;
}
