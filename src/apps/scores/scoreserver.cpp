#include "scoreserver.h"

#include "connectionguard.h"
#include "postingsource.h"
#include "scorepage.h"
#include "scorepaths.h"
#include "scorepost.h"
#include "scorestore.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

namespace {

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
constexpr unsigned MaxConnections = 1000;
constexpr std::size_t InstallerChunk = 64 * 1024;
constexpr const char *HtmlType = "text/html; charset=utf-8";
constexpr const char *TextType = "text/plain; charset=utf-8";

const char *reasonPhrase(int status)
{
    switch (status) {
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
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
    int status = 200;
    std::string type = HtmlType;
    std::string body;
    std::map<std::string, std::string> headers;
};

Answer refusal(int status, const std::string &reason)
{
    Answer answer;
    answer.status = status;
    answer.type = TextType;
    answer.body = std::to_string(status) + " " + reasonPhrase(status) + ": " + reason + "\n";
    return answer;
}

// "http://host:port" from the request's Host field, so links in the page work
// in a browser and from the game's view alike; empty (relative links) when the
// field is missing or holds anything but a plain host name and port.
std::string siteAddress(const char *hostField)
{
    const std::string host = hostField ? hostField : "";
    if (host.empty() || host.size() > 255)
        return {};
    for (const char c : host) {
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
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return {};
    char host[NI_MAXHOST] = {};
    const socklen_t length =
        info->client_addr->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (getnameinfo(info->client_addr, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0)
        return {};
    return host;
}

// How far a request has come, between the calls for its head, body and end.
struct RequestProgress
{
    std::size_t bodyBytes = 0;
    bool answered = false;
};

// The installer, read a chunk at a time while the reply goes out.
struct InstallerReader
{
    int fd = -1;
    std::uint64_t size = 0;
};

ssize_t readInstaller(void *cls, std::uint64_t position, char *buffer, std::size_t max)
{
    auto *reader = static_cast<InstallerReader *>(cls);
    const std::size_t want = std::size_t(std::min<std::uint64_t>({max, InstallerChunk, reader->size - position}));
    const ssize_t got = pread(reader->fd, buffer, want, off_t(position));
    // A file that shrank under us ends the connection rather than sending short data.
    return got > 0 ? got : MHD_CONTENT_READER_END_WITH_ERROR;
}

void closeInstaller(void *cls)
{
    auto *reader = static_cast<InstallerReader *>(cls);
    ::close(reader->fd);
    delete reader;
}

} // namespace

struct ScoreServer::Private
{
    Private(ScoreStore &store, std::string installerPath, ScoreServerRules rules, std::string signaturePath)
        : store(store), installerPath(std::move(installerPath)), signaturePath(std::move(signaturePath)), rules(rules),
          guard(rules.connections)
    {
    }

    Answer servePage(int variant, MHD_Connection *connection);
    Answer servePost(int variant, MHD_Connection *connection);
    MHD_Response *fileResponse(const std::string &path);
    MHD_Result answer(MHD_Connection *connection, const char *url, const char *method, const char *version);
    MHD_Result send(MHD_Connection *connection, const char *version, const Answer &answer,
                    MHD_Response *response = nullptr);

    ScoreStore &store;
    const std::string installerPath;
    const std::string signaturePath;
    const ScoreServerRules rules;
    ConnectionGuard guard;
    int listenSocket = -1;
    MHD_Daemon *daemon = nullptr;
    std::mutex stopMutex;
    std::condition_variable stopped;
    bool stopRequested = false;
};

Answer ScoreServer::Private::servePage(int variant, MHD_Connection *connection)
{
    ScorePage page;
    page.variant = variant;
    page.entries = store.best(variant, ListLength);
    page.siteAddress = siteAddress(MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Host"));
    Answer answer;
    answer.headers["Cache-Control"] = "no-cache";
    answer.body = renderScorePage(page);
    return answer;
}

Answer ScoreServer::Private::servePost(int variant, MHD_Connection *connection)
{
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
        return refusal(400, bad.what());
    }
    if (const std::optional<std::string> implausible = rules.limits.refusal(variant, post.score))
        return refusal(400, *implausible);
    const PostOutcome outcome = store.add(variant, post.name, post.date, post.score,
                                          postingSource(clientAddress(connection)), std::int64_t(std::time(nullptr)),
                                          rules.rate);
    if (outcome.refused()) {
        Answer answer = refusal(429, "this address has posted too many scores; try again in "
                                         + std::to_string(outcome.retryAfterSeconds) + " seconds");
        answer.headers["Retry-After"] = std::to_string(outcome.retryAfterSeconds);
        return answer;
    }
    ScorePage page;
    page.variant = variant;
    page.highlightId = outcome.id;
    page.siteAddress = siteAddress(MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Host"));
    page.entries = store.best(variant, ListLength);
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
    if (path.empty())
        return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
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

MHD_Result ScoreServer::Private::answer(MHD_Connection *connection, const char *url, const char *method,
                                        const char *version)
{
    const std::string path = url;
    const bool get = !std::strcmp(method, "GET") || !std::strcmp(method, "HEAD");
    Answer answer;
    MHD_Response *response = nullptr;
    try {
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
        } else
            answer = refusal(404, "there is no page at this address");
    } catch (const std::exception &error) {
        std::fprintf(stderr, "quenzar-scores: %s\n", error.what());
        answer = refusal(500, "the server could not answer this request");
    }
    return send(connection, version, answer, response);
}

// Sends an answer, or the given ready response (then with status 200).
MHD_Result ScoreServer::Private::send(MHD_Connection *connection, const char *version, const Answer &given,
                                      MHD_Response *response)
{
    Answer answer = given;
    if (!response) {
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
    if (!std::strcmp(version, "HTTP/1.0") && !(connectionField && !strcasecmp(connectionField, "keep-alive")))
        MHD_add_response_header(response, "Connection", "close");
    const MHD_Result queued = MHD_queue_response(connection, unsigned(answer.status), response);
    MHD_destroy_response(response);
    return queued;
}

ScoreServer::ScoreServer(ScoreStore &store, std::string installerPath, ScoreServerRules rules,
                         std::string signaturePath)
    : d(std::make_unique<Private>(store, std::move(installerPath), rules, std::move(signaturePath)))
{
}

ScoreServer::~ScoreServer()
{
    stop();
    if (d->daemon)
        MHD_stop_daemon(d->daemon);
    else if (d->listenSocket >= 0)
        ::close(d->listenSocket);
}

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
    const bool bound = fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0
                       && ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, 128) == 0;
    freeaddrinfo(found);
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (!bound || getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        failed();
    }
    d->listenSocket = fd;
    return ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6 *>(&local)->sin6_port
                                             : reinterpret_cast<sockaddr_in *>(&local)->sin_port);
}

bool ScoreServer::run()
{
    if (d->listenSocket < 0)
        return false;
    const auto admit = [](void *cls, const sockaddr *address, socklen_t) {
        return static_cast<Private *>(cls)->guard.admits(address) ? MHD_YES : MHD_NO;
    };
    const auto handle = [](void *cls, MHD_Connection *connection, const char *url, const char *method,
                           const char *version, const char *, std::size_t *uploadSize, void **requestState) {
        auto *d = static_cast<Private *>(cls);
        // The first call brings the head, further calls the body, and a last
        // call with nothing says the request is whole: the answer goes then,
        // so a kept-alive connection stays usable. No body is wanted; one is
        // read and dropped, up to a limit.
        if (!*requestState) {
            *requestState = new RequestProgress;
            return MHD_YES;
        }
        auto *progress = static_cast<RequestProgress *>(*requestState);
        if (*uploadSize != 0) {
            progress->bodyBytes += *uploadSize;
            *uploadSize = 0;
            if (progress->bodyBytes > MaxBody && !progress->answered) {
                progress->answered = true;
                return d->send(connection, version, refusal(413, "the request body is larger than "
                                                                     + std::to_string(MaxBody) + " bytes"));
            }
            return MHD_YES;
        }
        if (progress->answered)
            return MHD_YES;
        progress->answered = true;
        const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        if (info && info->socket_context)
            d->guard.requestArrived(info->socket_context);
        return d->answer(connection, url, method, version);
    };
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

    d->daemon = MHD_start_daemon(
        // poll() rather than epoll: with epoll's edges the server missed a
        // client's close that came with its last request, and held the
        // connection until its idle time was up.
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL, 0, AcceptPolicy(admit), d.get(), AccessHandler(handle),
        d.get(), MHD_OPTION_LISTEN_SOCKET, d->listenSocket, MHD_OPTION_THREAD_POOL_SIZE, ServingThreads,
        MHD_OPTION_CONNECTION_LIMIT, MaxConnections, MHD_OPTION_CONNECTION_MEMORY_LIMIT, ConnectionMemory,
        MHD_OPTION_CONNECTION_TIMEOUT, unsigned(d->rules.connections.requestSeconds), MHD_OPTION_NOTIFY_CONNECTION,
        NotifyConnection(notifyConnection), d.get(), MHD_OPTION_NOTIFY_COMPLETED, NotifyCompleted(completed),
        d.get(), MHD_OPTION_END);
    if (!d->daemon)
        return false;
    std::unique_lock lock(d->stopMutex);
    d->stopped.wait(lock, [this] { return d->stopRequested; });
    return true;
}

void ScoreServer::stop()
{
    {
        std::lock_guard lock(d->stopMutex);
        d->stopRequested = true;
    }
    d->stopped.notify_all();
}
