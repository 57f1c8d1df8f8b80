#pragma once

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
// posting's place, and how often each address posted lately. Two engines keep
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
};
