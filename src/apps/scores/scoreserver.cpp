/*
 * Serves the score site over HTTP with libmicrohttpd: list pages and score postings for the two
 * variants, the installer and its signature as streamed files, and the directory of public games
 * with its announce, renew and withdraw posts. bind() must come before run(), which starts the
 * daemon on the bound socket and blocks until stop(). For each request the handle callback gathers
 * the body into a RequestProgress, and on the closing call answer() routes by path to a handler
 * whose Answer goes to send(). An announcement instead suspends its connection while
 * ReachabilityChecker probes the host, and finishAnnouncement() answers once the check resumes it.
 */
#include "scoreserver.h"

#include "connectionguard.h"
#include "formfields.h"
#include "gameannouncement.h"
#include "gamespage.h"
#include "gametoken.h"
#include "postingsource.h"
#include "reachabilitycheck.h"
#include "scorepage.h"
#include "scorepaths.h"
#include "scorepost.h"
#include "scorestore.h"

#include <commands.h>

#include <microhttpd.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>

namespace {

// Entries fetched for each list page. It is also the rank beyond which the thank-you notice says
// that only the best ones are shown.
constexpr int ListLength = 100;
// Threads that each serve their share of the connections, waiting on all of
// them at once: a slow client costs a socket, never a thread.
constexpr unsigned ServingThreads = 4;
// A request head larger than this (request line and headers together) is refused.
constexpr std::size_t ConnectionMemory = 32 * 1024;
// More header lines than this are no browser's and no game's.
constexpr int MaxHeaderLines = 100;
// No address takes a body; a larger one than this is refused rather than read to its end.
constexpr std::size_t MaxBody = 64 * 1024;
// Passed to the daemon as its connection limit, across all serving threads.
constexpr unsigned MaxConnections = 1000;
// Block size of a streamed file response, and the most one readInstaller() call returns.
constexpr std::size_t InstallerChunk = 64 * 1024;
// A directory request's form fields fit in far less than this.
constexpr std::size_t MaxDirectoryBody = 4096;
// How long a host has to greet the server's check, and how many checks may wait at once.
constexpr std::chrono::seconds ReachabilityLimit{3};
constexpr int MaxPendingChecks = 200;
constexpr const char *HtmlType = "text/html; charset=utf-8";
constexpr const char *TextType = "text/plain; charset=utf-8";
constexpr const char *JsonType = "application/json";

// Codes not in the table fall back by class. For example, 418 gives "Bad Request" and 502 gives
// "Server Error".
const char *reasonPhrase(int status)
{
    switch (status) {
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 422: return "Unprocessable Entity";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 416: return "Range Not Satisfiable";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return status < 500 ? "Bad Request" : "Server Error";
    }
}

// One answer, built by a handler and sent by the HTTP layer.
struct Answer
{
    // Kept as 200 by every builder here except refusal() and plainAnswer().
    int status = 200;
    std::string type = HtmlType;
    std::string body;
    // Added after Content-Type in name order. A map allows each header name only once.
    std::map<std::string, std::string> headers;
};

// The body repeats the status for a reader that sees only the text. For example: "404 Not Found:
// there is no page at this address\n".
Answer refusal(int status, const std::string &reason)
{
    Answer answer;
    answer.status = status;
    answer.type = TextType;
    answer.body = std::to_string(status) + " " + reasonPhrase(status) + ": " + reason + "\n";
    return answer;
}

// A directory answer: the reason alone, as the announcer shows it in its log.
Answer plainAnswer(int status, const std::string &text)
{
    Answer answer;
    answer.status = status;
    answer.type = TextType;
    answer.body = text;
    answer.headers["Cache-Control"] = "no-cache";
    return answer;
}

// The status stays 200. Used for the game list and for successful announce and renew replies.
Answer jsonAnswer(std::string json)
{
    Answer answer;
    answer.type = JsonType;
    answer.body = std::move(json);
    answer.headers["Cache-Control"] = "no-cache";
    return answer;
}

// "http://host:port" from the request's Host field, so links in the page work
// in a browser and from the game's view alike; empty (relative links) when the
// field is missing or holds anything but a plain host name and port.
std::string siteAddress(const char *hostField)
{
    const std::string host = hostField ? hostField : "";
    // Longer than 255 characters, or missing, falls back to relative links.
    if (host.empty() || host.size() > 255)
        return {};
    for (const char c : host) {
        // Only letters, digits and . - : [ ] pass, so "host:8080" and "[::1]:8080" are kept, while
        // anything holding a slash, quote or space yields an empty string.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                           || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
        if (!plain)
            return {};
    }
    return "http://" + host;
}

// The client's address as text, for counting its postings.
std::string clientAddress(MHD_Connection *connection)
{
    // Empty when libmicrohttpd has no address for the connection or getnameinfo() fails.
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return {};
    char host[NI_MAXHOST] = {};
    // The length must match the family, or getnameinfo() refuses the address.
    const socklen_t length =
        info->client_addr->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    // NI_NUMERICHOST gives the address as digits with no name lookup, so a slow resolver cannot
    // hold the request.
    if (getnameinfo(info->client_addr, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0)
        return {};
    return host;
}

// The address an announcement came from: where the check connects (`target`,
// with the game's port) and the text the directory lists. An IPv4 client on
// a dual-stack socket is listed by its IPv4 address. False when unreadable.
bool announcingAddress(MHD_Connection *connection, int port, sockaddr_storage &target, std::string &text)
{
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return false;
    // Cleared first, so fields not set below, such as the IPv6 flow info in the mapped case, are
    // zero.
    target = {};
    char buffer[INET6_ADDRSTRLEN] = {};
    // For any other family `text` is left as passed. From startAnnouncement() that is empty, so
    // the function returns false.
    if (info->client_addr->sa_family == AF_INET) {
        auto *v4 = reinterpret_cast<sockaddr_in *>(&target);
        *v4 = *reinterpret_cast<const sockaddr_in *>(info->client_addr);
        v4->sin_port = htons(std::uint16_t(port));
        text = inet_ntop(AF_INET, &v4->sin_addr, buffer, sizeof buffer) ? buffer : "";
    } else if (info->client_addr->sa_family == AF_INET6) {
        const auto *from = reinterpret_cast<const sockaddr_in6 *>(info->client_addr);
        // A mapped address is rebuilt as plain IPv4, so the check connects over IPv4 and the
        // directory lists the dotted form, matching postingSource().
        if (IN6_IS_ADDR_V4MAPPED(&from->sin6_addr)) {
            auto *v4 = reinterpret_cast<sockaddr_in *>(&target);
            v4->sin_family = AF_INET;
            std::memcpy(&v4->sin_addr, &from->sin6_addr.s6_addr[12], 4);
            v4->sin_port = htons(std::uint16_t(port));
            text = inet_ntop(AF_INET, &v4->sin_addr, buffer, sizeof buffer) ? buffer : "";
        } else {
            auto *v6 = reinterpret_cast<sockaddr_in6 *>(&target);
            *v6 = *from;
            v6->sin6_port = htons(std::uint16_t(port));
            text = inet_ntop(AF_INET6, &v6->sin6_addr, buffer, sizeof buffer) ? buffer : "";
        }
    }
    // Success depends only on inet_ntop() having produced text. The target has already been filled
    // in either way.
    return !text.empty();
}

// An announcement waiting for its reachability check.
struct PendingAnnouncement
{
    // Beside the checker's outcomes: no check could be started.
    static constexpr int CheckerBusy = 100;

    // Read before the check, kept until finishAnnouncement() stores it.
    GameAnnouncement game;
    std::string address;
    std::string source;
    // Atomic because the checker's thread writes it and the libmicrohttpd thread reads it after
    // the resume. -1 means the check is still running.
    std::atomic<int> outcome{-1}; // a ReachabilityChecker::Outcome once the check is over
};

// How far a request has come, between the calls for its head, body and end.
struct RequestProgress
{
    // Counts every body byte, including those dropped past a limit, so the size test sees the
    // whole body.
    std::size_t bodyBytes = 0;
    // Set once an answer has been queued, so later calls for the same request queue nothing more.
    bool answered = false;
    std::string body; // kept for the directory's requests only
    // Present only while an announcement waits for its check. Its presence sends the resumed call
    // to finishAnnouncement().
    std::unique_ptr<PendingAnnouncement> pending;
};

// Matches a POST to any path under "/games/", such as "/games/announce". "/games" itself does not
// match.
bool isDirectoryPost(const char *url, const char *method)
{
    return !std::strcmp(method, "POST") && !std::strncmp(url, "/games/", 7);
}

// The installer, read a chunk at a time while the reply goes out.
struct InstallerReader
{
    int fd = -1;
    std::uint64_t size = 0;
};

ssize_t readInstaller(void *cls, std::uint64_t position, char *buffer, std::size_t max)
{
    auto *reader = static_cast<InstallerReader *>(cls);
    // Never reads past the size taken at open time. For example, with size 100000 and position
    // 65536 it asks for at most 34464 bytes.
    const std::size_t want = std::size_t(std::min<std::uint64_t>({max, InstallerChunk, reader->size - position}));
    // pread() takes the offset directly, so the descriptor's own position is never used or moved.
    const ssize_t got = pread(reader->fd, buffer, want, off_t(position));
    // A file that shrank under us ends the connection rather than sending short data.
    return got > 0 ? got : MHD_CONTENT_READER_END_WITH_ERROR;
}

// Called by libmicrohttpd when the response is destroyed, and directly when the response could not
// be made. Either way it is the single owner that closes and frees the reader.
void closeInstaller(void *cls)
{
    auto *reader = static_cast<InstallerReader *>(cls);
    ::close(reader->fd);
    delete reader;
}

} // namespace

// State shared by every libmicrohttpd callback, reached through the cls pointer passed when the
// daemon starts.
struct ScoreServer::Private
{
    // The connection guard is built from the connection rules, which are also kept whole in
    // `rules`.
    Private(ScoreStore &store, std::string installerPath, ScoreServerRules rules, std::string signaturePath)
        : store(store), installerPath(std::move(installerPath)), signaturePath(std::move(signaturePath)), rules(rules),
          guard(rules.connections)
    {
    }

    Answer servePage(int variant, MHD_Connection *connection);
    Answer servePost(int variant, MHD_Connection *connection);
    MHD_Response *fileResponse(const std::string &path);
    MHD_Result answer(MHD_Connection *connection, const char *url, const char *method, const char *version,
                      RequestProgress &progress);

    // The directory of public games.
    std::int64_t directoryNow() const;
    std::optional<Answer> serveDirectoryPost(const std::string &path, MHD_Connection *connection,
                                             RequestProgress &progress);
    std::optional<Answer> startAnnouncement(const std::multimap<std::string, std::string> &fields,
                                            MHD_Connection *connection, RequestProgress &progress);
    MHD_Result finishAnnouncement(MHD_Connection *connection, const char *version, RequestProgress &progress);
    Answer announceRefusal(AnnounceOutcome outcome) const;
    MHD_Result send(MHD_Connection *connection, const char *version, const Answer &answer,
                    MHD_Response *response = nullptr);

    // The store is borrowed, not owned, and must outlive the server.
    ScoreStore &store;
    const std::string installerPath;
    const std::string signaturePath;
    const ScoreServerRules rules;
    ConnectionGuard guard;
    // A host counts as reachable only if its first bytes equal cmd::sendlogininfo within
    // ReachabilityLimit.
    ReachabilityChecker checker{std::string(cmd::sendlogininfo), ReachabilityLimit, MaxPendingChecks};
    // Set by bind(). Closed here only when no daemon was ever started.
    int listenSocket = -1;
    MHD_Daemon *daemon = nullptr;
    std::mutex stopMutex;
    std::condition_variable stopped;
    // Guarded by stopMutex. run() waits on `stopped` until this is true.
    bool stopRequested = false;
};

Answer ScoreServer::Private::servePage(int variant, MHD_Connection *connection)
{
    ScorePage page;
    page.variant = variant;
    // The list is read on every request, and no-cache keeps clients from showing an old copy.
    page.entries = store.best(variant, ListLength);
    page.siteAddress = siteAddress(MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Host"));
    Answer answer;
    answer.headers["Cache-Control"] = "no-cache";
    answer.body = renderScorePage(page);
    return answer;
}

Answer ScoreServer::Private::servePost(int variant, MHD_Connection *connection)
{
    // Every query argument is gathered. A key without '=' gets an empty value rather than a null
    // one.
    std::multimap<std::string, std::string> fields;
    MHD_get_connection_values_n(
        connection, MHD_GET_ARGUMENT_KIND,
        [](void *cls, MHD_ValueKind, const char *key, std::size_t keySize, const char *value,
           std::size_t valueSize) {
            static_cast<std::multimap<std::string, std::string> *>(cls)->emplace(
                std::string(key, keySize), value ? std::string(value, valueSize) : std::string());
            return MHD_YES;
        },
        &fields);
    ScorePost post;
    try {
        post = readScorePost(fields);
    } catch (const BadScorePost &bad) {
        // A missing or malformed field gives a 400 with BadScorePost's text as the reason.
        return refusal(400, bad.what());
    }
    // A score outside the variant's bounds is refused before the store is touched, so it never
    // counts toward the rate.
    if (const std::optional<std::string> implausible = rules.limits.refusal(variant, post.score))
        return refusal(400, *implausible);
    // Rates are counted under postingSource(), so all of one IPv6 /64 shares a budget. Time is
    // wall-clock seconds.
    const PostOutcome outcome = store.add(variant, post.name, post.date, post.score,
                                          postingSource(clientAddress(connection)), std::int64_t(std::time(nullptr)),
                                          rules.rate);
    // A rate refusal gives 429, with the same wait in both the text and the Retry-After header.
    if (outcome.refused()) {
        Answer answer = refusal(429, "this address has posted too many scores; try again in "
                                         + std::to_string(outcome.retryAfterSeconds) + " seconds");
        answer.headers["Retry-After"] = std::to_string(outcome.retryAfterSeconds);
        return answer;
    }
    // The list is read after the add, so the new entry is included when it ranks within the best
    // ListLength.
    ScorePage page;
    page.variant = variant;
    page.highlightId = outcome.id;
    page.siteAddress = siteAddress(MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Host"));
    page.entries = store.best(variant, ListLength);
    // For example, rank 150 of 400 adds the line that only the best 100 are shown, since the
    // highlighted row is absent.
    page.notice = "Thank you, " + post.name + ": your score of " + std::to_string(post.score) + " is number "
                  + std::to_string(outcome.rank) + " of " + std::to_string(outcome.count) + ".";
    if (outcome.rank > ListLength)
        page.notice += " The list shows the best " + std::to_string(ListLength) + ".";
    Answer answer;
    answer.headers["Cache-Control"] = "no-cache";
    answer.body = renderScorePage(page);
    return answer;
}

// Streamed in chunks with its length given up front: HTTP/1.0 clients get a
// plain body and the memory use stays flat for any size of file.
MHD_Response *ScoreServer::Private::fileResponse(const std::string &path)
{
    // An empty path means no file is configured. The caller turns null into a 404.
    if (path.empty())
        return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status;
    // Anything that is not a regular file, such as a directory, is refused. Its descriptor is
    // closed before returning.
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    // The size is fixed here, so the reply has a known length even if the file changes later. From
    // here the response owns the reader.
    auto *reader = new InstallerReader{fd, std::uint64_t(status.st_size)};
    MHD_Response *response =
        MHD_create_response_from_callback(reader->size, InstallerChunk, readInstaller, reader, closeInstaller);
    if (!response) {
        closeInstaller(reader);
        return nullptr;
    }
    MHD_add_response_header(response, "Content-Type", "application/octet-stream");
    return response;
}

// Routes by exact path. GET and HEAD share the read-only routes, while the directory routes give
// 405 with an Allow header for the wrong method.
MHD_Result ScoreServer::Private::answer(MHD_Connection *connection, const char *url, const char *method,
                                        const char *version, RequestProgress &progress)
{
    const std::string path = url;
    const bool get = !std::strcmp(method, "GET") || !std::strcmp(method, "HEAD");
    Answer answer;
    MHD_Response *response = nullptr;
    try {
        // Called with no iterator, this returns the number of header lines, which is checked
        // before any routing.
        const int headerLines = MHD_get_connection_values(connection, MHD_HEADER_KIND, nullptr, nullptr);
        if (headerLines > MaxHeaderLines)
            answer = refusal(431, "the request has more than " + std::to_string(MaxHeaderLines) + " header lines");
        else if (get && (path == ScorePaths::NormalList || path == ScorePaths::ClassicList))
            answer = servePage(path == ScorePaths::ClassicList ? 2 : 1, connection);
        else if (get && (path == ScorePaths::NormalPost || path == ScorePaths::ClassicPost))
            answer = servePost(path == ScorePaths::ClassicPost ? 2 : 1, connection);
        else if (get && path == ScorePaths::Installer) {
            response = fileResponse(installerPath);
            if (!response)
                answer = refusal(404, "the lobby installer is not on this server");
        } else if (get && path == ScorePaths::InstallerSignature) {
            response = fileResponse(signaturePath);
            if (!response)
                answer = refusal(404, "the lobby installer's signature is not on this server");
        } else if (path == ScorePaths::GameList || path == ScorePaths::GamePage) {
            if (get) {
                const std::vector<ListedGame> games = store.listedGames(directoryNow(), rules.directory.listLength);
                if (path == ScorePaths::GamePage) {
                    answer.headers["Cache-Control"] = "no-cache";
                    answer.body = renderGamesPage(games);
                } else {
                    answer = jsonAnswer(renderGamesJson(games));
                }
            } else {
                answer = plainAnswer(405, "the list of games is read with GET");
                answer.headers["Allow"] = "GET, HEAD";
            }
        } else if (path == ScorePaths::Announce || path == ScorePaths::Renew || path == ScorePaths::Withdraw) {
            if (isDirectoryPost(url, method)) {
                std::optional<Answer> given = serveDirectoryPost(path, connection, progress);
                // Nothing is queued while the connection is suspended. The resumed call goes to
                // finishAnnouncement().
                if (!given)
                    return MHD_YES; // the reachability check answers later
                answer = *given;
            } else {
                answer = plainAnswer(405, path + " takes POST");
                answer.headers["Allow"] = "POST";
            }
        } else
            answer = refusal(404, "there is no page at this address");
    } catch (const std::exception &error) {
        std::fprintf(stderr, "quenzar-scores: %s\n", error.what());
        answer = refusal(500, "the server could not answer this request");
    }
    return send(connection, version, answer, response);
}

// A file holding a number of seconds overrides the wall clock for the directory alone. It is read
// on every call. A missing file or one that does not parse falls back to time().
std::int64_t ScoreServer::Private::directoryNow() const
{
    if (!rules.directoryClockFile.empty()) {
        std::ifstream file(rules.directoryClockFile);
        long long seconds = 0;
        if (file >> seconds)
            return seconds;
    }
    return std::int64_t(std::time(nullptr));
}

Answer ScoreServer::Private::announceRefusal(AnnounceOutcome outcome) const
{
    // TooManyFromAddress gives 429. Any other outcome is treated as a full directory: 503, with
    // Retry-After set to the renew interval.
    if (outcome == AnnounceOutcome::TooManyFromAddress)
        return plainAnswer(429, "this address already lists " + std::to_string(rules.directory.gamesPerAddress)
                                    + " games, the most one address may list");
    Answer full = plainAnswer(503, "the directory is full; try again later");
    full.headers["Retry-After"] = std::to_string(rules.directory.renewSeconds);
    return full;
}

std::optional<Answer> ScoreServer::Private::serveDirectoryPost(const std::string &path, MHD_Connection *connection,
                                                               RequestProgress &progress)
{
    // Parses only the body kept in RequestProgress. A body that fails to parse gives 400 before
    // any field is read.
    const std::optional<std::multimap<std::string, std::string>> fields = parseFormFields(progress.body);
    if (!fields)
        return plainAnswer(400, "the body is not form-encoded: a % is not followed by two hex digits");
    try {
        if (path == ScorePaths::Announce)
            return startAnnouncement(*fields, connection, progress);
        // The store keys listings by the token's digest, so renew and withdraw look up with the
        // same digest that announce stored.
        const std::string digest = gameTokenDigest(readToken(*fields));
        if (path == ScorePaths::Renew) {
            const GameSeats seats = readSeats(*fields);
            // An unknown digest, or one the store no longer holds, gives 404 rather than an error.
            if (!store.renewGame(digest, seats, directoryNow(), rules.directory.lifetimeSeconds))
                return plainAnswer(404, "no such listing");
            return jsonAnswer("{\"expires\":" + std::to_string(rules.directory.lifetimeSeconds) + "}");
        }
        if (!store.withdrawGame(digest, directoryNow()))
            return plainAnswer(404, "no such listing");
        return plainAnswer(200, "withdrawn");
    } catch (const BadGameField &bad) {
        return plainAnswer(400, bad.what());
    }
}

std::optional<Answer> ScoreServer::Private::startAnnouncement(const std::multimap<std::string, std::string> &fields,
                                                              MHD_Connection *connection, RequestProgress &progress)
{
    auto pending = std::make_unique<PendingAnnouncement>();
    pending->game = readAnnouncement(fields);
    sockaddr_storage target;
    // The game's port from the form is paired with the connection's own address, so a host can
    // only announce itself.
    if (!announcingAddress(connection, pending->game.port, target, pending->address))
        return plainAnswer(400, "the connection's address cannot be read");
    pending->source = postingSource(pending->address);
    // Refused before the check when it would be refused after it anyway.
    const AnnounceOutcome outcome = store.announceRefusal(pending->address, pending->game.port, pending->source,
                                                          directoryNow(), rules.directory);
    if (outcome != AnnounceOutcome::Listed)
        return announceRefusal(outcome);

    // The connection sleeps until the check is over, holding no thread; the
    // check resumes it, and the handler then sends the answer.
    PendingAnnouncement *waiting = pending.get();
    progress.pending = std::move(pending);
    // Suspended before start(), because the callback may run on the checker's thread before
    // start() returns and must find a suspended connection to resume.
    MHD_suspend_connection(connection);
    const bool started = checker.start(target, [connection, waiting](ReachabilityChecker::Outcome checked) {
        // The outcome is stored before the resume, so the resumed handler never reads -1 after
        // this callback.
        waiting->outcome = int(checked);
        MHD_resume_connection(connection);
    });
    // start() also returns false once the checker has stopped, and that case gets the same busy
    // answer.
    if (!started) {
        waiting->outcome = PendingAnnouncement::CheckerBusy;
        MHD_resume_connection(connection);
    }
    // An empty optional tells answer() to return MHD_YES without queuing a reply.
    return std::nullopt;
}

MHD_Result ScoreServer::Private::finishAnnouncement(MHD_Connection *connection, const char *version,
                                                    RequestProgress &progress)
{
    // Still -1 means the call came before the check ended. Nothing is sent and the request waits.
    const int checked = progress.pending->outcome;
    if (checked < 0)
        return MHD_YES;
    // Moved out so progress.pending is empty. A later call for this request then falls through to
    // the `answered` test.
    const std::unique_ptr<PendingAnnouncement> pending = std::move(progress.pending);
    const GameAnnouncement &game = pending->game;
    Answer answer;
    try {
        if (checked == PendingAnnouncement::CheckerBusy) {
            answer = plainAnswer(503, "too many games are being checked right now; try again in a minute");
            answer.headers["Retry-After"] = std::to_string(rules.directory.renewSeconds);
        } else if (checked == int(ReachabilityChecker::Outcome::Cancelled)) {
            answer = plainAnswer(503, "the server is stopping");
        } else if (checked == int(ReachabilityChecker::Outcome::Unreachable)) {
            // Unreachable covers a refused connection, a silent host and a wrong greeting alike.
            answer = plainAnswer(422, "your port " + std::to_string(game.port) + " is not reachable from the Internet");
        } else {
            // Only the digest is stored. The token itself appears only in this reply.
            const std::string token = newGameToken();
            const AnnounceOutcome outcome = store.announceGame(game, pending->address, pending->source,
                                                               gameTokenDigest(token), directoryNow(), rules.directory);
            // The store tests the limits again, since other announcements may have been listed
            // during the check.
            if (outcome == AnnounceOutcome::Listed)
                answer = jsonAnswer("{\"token\":\"" + token + "\",\"renew\":" + std::to_string(rules.directory.renewSeconds)
                                    + ",\"expires\":" + std::to_string(rules.directory.lifetimeSeconds) + "}");
            else
                answer = announceRefusal(outcome);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "quenzar-scores: %s\n", error.what());
        answer = refusal(500, "the server could not answer this request");
    }
    return send(connection, version, answer);
}

// Sends an answer, or the given ready response (then with status 200).
MHD_Result ScoreServer::Private::send(MHD_Connection *connection, const char *version, const Answer &given,
                                      MHD_Response *response)
{
    // A copy, so the status can be forced to 200 for a ready response without changing the
    // caller's Answer.
    Answer answer = given;
    if (!response) {
        // MHD_RESPMEM_MUST_COPY lets the Answer's body be freed as soon as this function returns.
        response = MHD_create_response_from_buffer(answer.body.size(), answer.body.data(), MHD_RESPMEM_MUST_COPY);
        if (!response)
            return MHD_NO;
        MHD_add_response_header(response, "Content-Type", answer.type.c_str());
        for (const auto &[name, value] : answer.headers)
            MHD_add_response_header(response, name.c_str(), value.c_str());
    } else {
        answer.status = 200;
    }
    // The connection ends after the reply for an HTTP/1.0 client; say so plainly,
    // since the game's own download client reads the body up to the close.
    const char *connectionField = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Connection");
    // For example, an HTTP/1.0 request carrying "Connection: Keep-Alive" (any case) gets no close
    // header. Every other HTTP/1.0 request gets one.
    if (!std::strcmp(version, "HTTP/1.0") && !(connectionField && !strcasecmp(connectionField, "keep-alive")))
        MHD_add_response_header(response, "Connection", "close");
    const MHD_Result queued = MHD_queue_response(connection, unsigned(answer.status), response);
    // libmicrohttpd keeps its own reference to a queued response, so dropping ours here does not
    // cancel the reply.
    MHD_destroy_response(response);
    return queued;
}

ScoreServer::ScoreServer(ScoreStore &store, std::string installerPath, ScoreServerRules rules,
                         std::string signaturePath)
    : d(std::make_unique<Private>(store, std::move(installerPath), rules, std::move(signaturePath)))
{
}

// Releases run() first. The checker then cancels pending checks, whose callbacks resume suspended
// connections while the daemon can still answer them.
ScoreServer::~ScoreServer()
{
    stop();
    // Every suspended announcement is resumed (and answered) before the HTTP layer stops.
    d->checker.stop();
    if (d->daemon)
        MHD_stop_daemon(d->daemon);
    else if (d->listenSocket >= 0)
        ::close(d->listenSocket);
}

// Only numeric hosts and ports are accepted, and only the first getaddrinfo() result is used. Port
// 0 lets the system choose, and the chosen port is returned.
int ScoreServer::bind(const std::string &address, int port)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo *found = nullptr;
    const std::string service = std::to_string(port);
    const auto failed = [&]() -> int {
        throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port));
    };
    if (getaddrinfo(address.c_str(), service.c_str(), &hints, &found) != 0 || !found)
        failed();
    const int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
    const int on = 1;
    // SO_REUSEADDR allows a restart while old connections linger on the port. The socket listens
    // here, before the daemon takes it over in run().
    const bool bound = fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0
                       && ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, 128) == 0;
    freeaddrinfo(found);
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    // getsockname() reports the port actually bound, which is needed when 0 was asked for.
    if (!bound || getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        failed();
    }
    d->listenSocket = fd;
    return ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6 *>(&local)->sin6_port
                                             : reinterpret_cast<sockaddr_in *>(&local)->sin_port);
}

// Returns false without a bound socket or when the daemon fails to start. Otherwise it blocks
// until stop() and returns true.
bool ScoreServer::run()
{
    if (d->listenSocket < 0)
        return false;
    // The guard can refuse an address before libmicrohttpd reads anything from it.
    const auto admit = [](void *cls, const sockaddr *address, socklen_t) {
        return static_cast<Private *>(cls)->guard.admits(address) ? MHD_YES : MHD_NO;
    };
    const auto handle = [](void *cls, MHD_Connection *connection, const char *url, const char *method,
                           const char *version, const char *uploadData, std::size_t *uploadSize,
                           void **requestState) {
        auto *d = static_cast<Private *>(cls);
        // The first call brings the head, further calls the body, and a last
        // call with nothing says the request is whole: the answer goes then,
        // so a kept-alive connection stays usable. Only the directory's posts
        // want a body; any other is read and dropped, up to a limit.
        if (!*requestState) {
            *requestState = new RequestProgress;
            // The first call only makes the per-request state, which `completed` deletes later.
            return MHD_YES;
        }
        auto *progress = static_cast<RequestProgress *>(*requestState);
        // Setting *uploadSize to 0 tells libmicrohttpd that the chunk was consumed, dropped or
        // kept.
        if (*uploadSize != 0) {
            const bool kept = isDirectoryPost(url, method);
            const std::size_t limit = kept ? MaxDirectoryBody : MaxBody;
            progress->bodyBytes += *uploadSize;
            // With MaxDirectoryBody 4096 and chunks of 3000 then 2000 bytes, the first is kept,
            // the second only counted, and the closing call answers 413.
            if (kept && progress->bodyBytes <= limit)
                progress->body.append(uploadData, *uploadSize);
            *uploadSize = 0;
            // A directory post gets its refusal once the body is in: an answer
            // queued halfway never reached the client. The deadline bounds the rest.
            if (progress->bodyBytes > limit && !progress->answered && !kept) {
                progress->answered = true;
                return d->send(connection, version, refusal(413, "the request body is larger than "
                                                                     + std::to_string(limit) + " bytes"));
            }
            return MHD_YES;
        }
        // A pending announcement takes precedence, because its resumed calls must reach
        // finishAnnouncement() even though `answered` is already set.
        if (progress->pending)
            return d->finishAnnouncement(connection, version, *progress);
        if (progress->answered)
            return MHD_YES;
        progress->answered = true;
        // An oversized directory post is refused only here, once its body is all in, and never
        // reaches its parser.
        if (progress->bodyBytes > MaxDirectoryBody && isDirectoryPost(url, method))
            return d->send(connection, version, plainAnswer(413, "the request body is larger than "
                                                                     + std::to_string(MaxDirectoryBody) + " bytes"));
        // The guard hears of a request only when it is about to be answered, not for refused or
        // oversized bodies.
        const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        if (info && info->socket_context)
            d->guard.requestArrived(info->socket_context);
        return d->answer(connection, url, method, version, *progress);
    };
    // The guard's context is created when a connection opens and released when it closes. Both
    // happen on libmicrohttpd's side, outside any request.
    const auto notifyConnection = [](void *cls, MHD_Connection *connection, void **socketContext,
                                     MHD_ConnectionNotificationCode code) {
        auto *d = static_cast<Private *>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo *fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            const MHD_ConnectionInfo *address =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            *socketContext = d->guard.opened(fd ? fd->connect_fd : -1, address ? address->client_addr : nullptr);
        } else if (code == MHD_CONNECTION_NOTIFY_CLOSED && *socketContext) {
            d->guard.closed(*socketContext);
            *socketContext = nullptr;
        }
    };
    // The request state is freed on every ending. The guard hears of a reply only when the request
    // completed normally.
    const auto completed = [](void *cls, MHD_Connection *connection, void **requestState,
                              MHD_RequestTerminationCode code) {
        delete static_cast<RequestProgress *>(*requestState);
        *requestState = nullptr;
        if (code != MHD_REQUEST_TERMINATED_COMPLETED_OK)
            return;
        const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        if (info && info->socket_context)
            static_cast<Private *>(cls)->guard.replied(info->socket_context);
    };
    using AccessHandler = MHD_Result (*)(void *, MHD_Connection *, const char *, const char *, const char *,
                                         const char *, std::size_t *, void **);
    using AcceptPolicy = MHD_Result (*)(void *, const sockaddr *, socklen_t);
    using NotifyConnection = void (*)(void *, MHD_Connection *, void **, MHD_ConnectionNotificationCode);
    using NotifyCompleted = void (*)(void *, MHD_Connection *, void **, MHD_RequestTerminationCode);

    // Every callback gets the Private object as its context. The request timeout comes from the
    // rules, and MHD_ALLOW_SUSPEND_RESUME lets announcements wait for their check.
    d->daemon = MHD_start_daemon(
        // poll() rather than epoll: with epoll's edges the server missed a
        // client's close that came with its last request, and held the
        // connection until its idle time was up.
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL | MHD_ALLOW_SUSPEND_RESUME, 0, AcceptPolicy(admit), d.get(), AccessHandler(handle),
        d.get(), MHD_OPTION_LISTEN_SOCKET, d->listenSocket, MHD_OPTION_THREAD_POOL_SIZE, ServingThreads,
        MHD_OPTION_CONNECTION_LIMIT, MaxConnections, MHD_OPTION_CONNECTION_MEMORY_LIMIT, ConnectionMemory,
        MHD_OPTION_CONNECTION_TIMEOUT, unsigned(d->rules.connections.requestSeconds), MHD_OPTION_NOTIFY_CONNECTION,
        NotifyConnection(notifyConnection), d.get(), MHD_OPTION_NOTIFY_COMPLETED, NotifyCompleted(completed),
        d.get(), MHD_OPTION_END);
    if (!d->daemon)
        return false;
    std::unique_lock lock(d->stopMutex);
    // This thread only waits. The serving threads do all the work until stop() sets the flag.
    d->stopped.wait(lock, [this] { return d->stopRequested; });
    return true;
}

// The flag is set under the mutex before the notify, so run() cannot miss the wake-up even if it
// has not started waiting yet.
void ScoreServer::stop()
{
    {
        std::lock_guard lock(d->stopMutex);
        d->stopRequested = true;
    }
    d->stopped.notify_all();
}
