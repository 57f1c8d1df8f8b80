#pragma once

#include "connectionguard.h"
#include "gamedirectory.h"
#include "scorelimits.h"

#include <memory>
#include <string>

class ScoreStore;

// What the server takes: the scores a game can post and how often an address may post.
struct ScoreServerRules
{
    ScoreLimits limits;
    PostRate rate;
    ConnectionLimits connections;
    DirectoryRules directory;
    // A file holding the directory's clock (seconds since 1970) in place of the
    // system's, read at every directory request: how tests let 90 seconds pass
    // at once. Empty: the system's clock.
    std::string directoryClockFile;
};

// The game's web server: posts scores to the store, renders the two high-score
// lists, hands out the lobby installer and keeps the directory of public games. A few threads each wait on many
// connections at once, so slow clients hold no thread.
class ScoreServer
{
public:
    // Serves the given store; installerPath is the file behind the installer
    // address and signaturePath the installer's detached signature beside it,
    // each empty when this server has none.
    ScoreServer(ScoreStore &store, std::string installerPath, ScoreServerRules rules = {},
                std::string signaturePath = {});
    ~ScoreServer();
    ScoreServer(const ScoreServer &) = delete;
    ScoreServer &operator=(const ScoreServer &) = delete;

    // Binds the listening socket (port 0: any free port) and returns the port; throws std::runtime_error.
    int bind(const std::string &address, int port);

    // Answers requests until stop(); returns false when the server could not run.
    bool run();

    // Makes run() return; safe from any thread. The connections close with the server.
    void stop();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
