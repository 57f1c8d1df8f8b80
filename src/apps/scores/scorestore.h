#pragma once

#include "gamedirectory.h"
#include "scorelimits.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// One line of a high-score list.
struct ScoreEntry
{
    std::int64_t id = 0;
    std::string name;
    std::string date;
    int score = 0;
};

// What became of a posting: stored, with its place in the list, or refused
// because its address has posted too often (nothing stored).
struct PostOutcome
{
    std::int64_t id = 0;
    int rank = 0;              // 1-based place in the variant's list
    int count = 0;             // scores the variant holds, this one included
    int retryAfterSeconds = 0; // above 0: refused; the address may post again after this long

    bool refused() const { return retryAfterSeconds > 0; }
};

// Thrown when the score database cannot be opened, read or written.
class ScoreStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The score server's store: both high-score lists, the counts that give a
// posting's place, how often each address posted lately, and the directory
// of public games. Two engines keep
// it: an SQLite file (the default) and a PostgreSQL database that several
// score servers share. Every call is serialised, so the server's threads may
// share one store.
class ScoreStore
{
public:
    virtual ~ScoreStore() = default;

    // Opens the store a --db value names: a "postgresql://" or "postgres://"
    // address, else an SQLite file (created when missing); throws ScoreStoreError.
    static std::unique_ptr<ScoreStore> open(const std::string &database);

    // Records a score for a variant (1 Normal, 2 Classic) posted from `address`
    // at `now` (seconds since 1970), unless the address is past its rate.
    virtual PostOutcome add(int variant, const std::string &name, const std::string &date, int score,
                            const std::string &address, std::int64_t now, const PostRate &rate) = 0;

    // The best `limit` scores of a variant, best first; equal scores in posting order.
    virtual std::vector<ScoreEntry> best(int variant, int limit) = 0;

    // How many scores a variant holds.
    virtual int count(int variant) = 0;

    // The directory of public games. Every call takes the directory's clock,
    // `now` (seconds since 1970): a listing whose expiry time has come is gone
    // for every call. A listing is found by its token's digest, never the token.

    // Why an announcement from `address` (counted under `source`) for `port`
    // would be refused now; Listed when it would not. Stores nothing.
    virtual AnnounceOutcome announceRefusal(const std::string &address, int port, const std::string &source,
                                            std::int64_t now, const DirectoryRules &rules) = 0;
    // Lists a game until now + the rules' lifetime, unless the caps refuse it.
    // A live listing of the same address and port is replaced: a host that
    // restarts is listed once.
    virtual AnnounceOutcome announceGame(const GameAnnouncement &game, const std::string &address,
                                         const std::string &source, const std::string &tokenDigest,
                                         std::int64_t now, const DirectoryRules &rules) = 0;
    // Updates a live listing's seats and gives it a new lifetime; false when there is none of this token.
    virtual bool renewGame(const std::string &tokenDigest, const GameSeats &seats, std::int64_t now,
                           int lifetimeSeconds) = 0;
    // Removes a live listing; false when there is none of this token.
    virtual bool withdrawGame(const std::string &tokenDigest, std::int64_t now) = 0;
    // The live listings, newest first, at most `limit`.
    virtual std::vector<ListedGame> listedGames(std::int64_t now, int limit) = 0;
};
