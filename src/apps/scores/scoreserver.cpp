#include "scoreserver.h"

#include "postingsource.h"
#include "scorepage.h"
#include "scorepaths.h"
#include "scorepost.h"
#include "scorestore.h"

#include <httplib.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

constexpr int ListLength = 100;
constexpr std::size_t WorkerThreads = 32;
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
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return status < 500 ? "Bad Request" : "Server Error";
    }
}

void refuse(httplib::Response &res, int status, const std::string &reason)
{
    res.status = status;
    res.set_content(std::to_string(status) + " " + reasonPhrase(status) + ": " + reason + "\n", TextType);
}

// "http://host:port" from the request's Host field, so links in the page work
// in a browser and from the game's view alike; empty (relative links) when the
// field is missing or holds anything but a plain host name and port.
std::string siteAddress(const httplib::Request &req)
{
    const std::string host = req.get_header_value("Host");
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

} // namespace

struct ScoreServer::Private
{
    Private(ScoreStore &store, std::string installerPath, ScoreServerRules rules)
        : store(store), installerPath(std::move(installerPath)), rules(rules)
    {
    }

    void servePage(int variant, const httplib::Request &req, httplib::Response &res);
    void servePost(int variant, const httplib::Request &req, httplib::Response &res);
    void serveInstaller(httplib::Response &res);

    ScoreStore &store;
    const std::string installerPath;
    const ScoreServerRules rules;
    httplib::Server http;
};

void ScoreServer::Private::servePage(int variant, const httplib::Request &req, httplib::Response &res)
{
    ScorePage page;
    page.variant = variant;
    page.entries = store.best(variant, ListLength);
    page.siteAddress = siteAddress(req);
    res.set_header("Cache-Control", "no-cache");
    res.set_content(renderScorePage(page), HtmlType);
}

void ScoreServer::Private::servePost(int variant, const httplib::Request &req, httplib::Response &res)
{
    ScorePost post;
    try {
        post = readScorePost(req.params);
    } catch (const BadScorePost &bad) {
        refuse(res, 400, bad.what());
        return;
    }
    if (const std::optional<std::string> implausible = rules.limits.refusal(variant, post.score)) {
        refuse(res, 400, *implausible);
        return;
    }
    const PostOutcome outcome = store.add(variant, post.name, post.date, post.score, postingSource(req.remote_addr),
                                          std::int64_t(std::time(nullptr)), rules.rate);
    if (outcome.refused()) {
        res.set_header("Retry-After", std::to_string(outcome.retryAfterSeconds));
        refuse(res, 429, "this address has posted too many scores; try again in "
                             + std::to_string(outcome.retryAfterSeconds) + " seconds");
        return;
    }
    ScorePage page;
    page.variant = variant;
    page.highlightId = outcome.id;
    const int rank = outcome.rank;
    const int count = outcome.count;
    page.entries = store.best(variant, ListLength);
    page.siteAddress = siteAddress(req);
    page.notice = "Thank you, " + post.name + ": your score of " + std::to_string(post.score) + " is number "
                  + std::to_string(rank) + " of " + std::to_string(count) + ".";
    if (rank > ListLength)
        page.notice += " The list shows the best " + std::to_string(ListLength) + ".";
    res.set_header("Cache-Control", "no-cache");
    res.set_content(renderScorePage(page), HtmlType);
}

void ScoreServer::Private::serveInstaller(httplib::Response &res)
{
    std::error_code error;
    const auto size = installerPath.empty() ? 0 : std::filesystem::file_size(installerPath, error);
    auto file = std::make_shared<std::ifstream>();
    if (!installerPath.empty() && !error)
        file->open(installerPath, std::ios::binary);
    if (installerPath.empty() || error || !*file) {
        refuse(res, 404, "the lobby installer is not on this server");
        return;
    }
    // Streamed in chunks with its length given up front: HTTP/1.0 clients get a
    // plain body and the memory use stays flat for any size of file.
    res.set_content_provider(
        size, "application/octet-stream",
        [file](std::size_t offset, std::size_t length, httplib::DataSink &sink) {
            std::string chunk(std::min(length, InstallerChunk), '\0');
            file->seekg(std::streamoff(offset));
            file->read(chunk.data(), std::streamsize(chunk.size()));
            const std::size_t got = std::size_t(file->gcount());
            // A file that shrank under us ends the connection rather than sending short data.
            return got > 0 && sink.write(chunk.data(), got);
        });
}

ScoreServer::ScoreServer(ScoreStore &store, std::string installerPath, ScoreServerRules rules)
    : d(std::make_unique<Private>(store, std::move(installerPath), rules))
{
    httplib::Server &http = d->http;
    for (const int variant : {1, 2}) {
        http.Get(ScorePaths::list(variant), [this, variant](const httplib::Request &req, httplib::Response &res) {
            d->servePage(variant, req, res);
        });
    }
    http.Get(ScorePaths::NormalPost, [this](const httplib::Request &req, httplib::Response &res) {
        d->servePost(1, req, res);
    });
    http.Get(ScorePaths::ClassicPost, [this](const httplib::Request &req, httplib::Response &res) {
        d->servePost(2, req, res);
    });
    http.Get(ScorePaths::Installer, [this](const httplib::Request &, httplib::Response &res) {
        d->serveInstaller(res);
    });

    http.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr error) {
        std::string reason = "the server failed";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            reason = e.what();
        } catch (...) {
        }
        fprintf(stderr, "quenzar-scores: %s\n", reason.c_str());
        refuse(res, 500, "the server could not answer this request");
    });
    http.set_error_handler(httplib::Server::Handler([](const httplib::Request &, httplib::Response &res) {
        if (res.body.empty())
            refuse(res, res.status, res.status == 404 ? "there is no page at this address" : "the request was refused");
    }));
    // The connection ends after the reply for an HTTP/1.0 client; say so plainly,
    // since the game's own download client reads the body up to the close.
    http.set_post_routing_handler([](const httplib::Request &req, httplib::Response &res) {
        if (req.version == "HTTP/1.0" && req.get_header_value("Connection") != "keep-alive"
            && req.get_header_value("Connection") != "Keep-Alive")
            res.set_header("Connection", "close");
    });
    http.set_payload_max_length(64 * 1024);
    // Headers and body leave in separate writes; without this a kept-alive
    // connection waits for the client's delayed acknowledgement on every reply.
    http.set_tcp_nodelay(true);
    // Each open connection holds a worker while it idles in keep-alive, so the
    // pool is sized for many players at once rather than for the cores.
    http.new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
}

ScoreServer::~ScoreServer()
{
    stop();
}

int ScoreServer::bind(const std::string &address, int port)
{
    const int bound = port == 0 ? d->http.bind_to_any_port(address)
                                : (d->http.bind_to_port(address, port) ? port : -1);
    if (bound <= 0)
        throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port));
    return bound;
}

bool ScoreServer::run()
{
    return d->http.listen_after_bind();
}

void ScoreServer::stop()
{
    d->http.stop();
}
