/*
 * Keeps the score server's two lists, its posting-rate counts and the game directory in one SQLite
 * connection. The constructor opens the file in WAL mode and runs migrate, which creates the
 * tables and rebuilds the per-value and per-bucket score counts. It then prepares the fixed
 * statements and records their addresses in m_prepared, so close can finalize them; directory
 * statements are prepared on first use through directoryQuery. Every public method takes m_mutex,
 * because the connection is opened without SQLite's own mutex. Writes of several steps run inside
 * BEGIN IMMEDIATE with a Transaction guard, so an early return or a throw from fail or exec rolls
 * every step back together.
 */
#include "sqlitescorestore.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace {

// Scores are also counted per range of this many values, so a place in the
// list sums a few hundred range counts and at most this many value counts.
constexpr int BucketWidth = 1024;

// The schema this code writes; older files are brought up to it on opening.
constexpr int SchemaVersion = 2;

// Resets a statement whatever way the caller leaves, so it is ready for the next use.
class StatementUse
{
public:
    // Only borrows the statement: it never finalizes it, which stays with the store's close.
    explicit StatementUse(sqlite3_stmt *statement) : m_statement(statement) {}
    ~StatementUse()
    {
        // Reset ends any step still under way, so an early throw or a partly read result leaves
        // the statement ready. Clearing the bindings keeps one call's values from reaching the
        // next.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementUse(const StatementUse &) = delete;
    StatementUse &operator=(const StatementUse &) = delete;

private:
    sqlite3_stmt *m_statement;
};

// Rolls an open transaction back unless it was committed.
class Transaction
{
public:
    // Callers build this right after BEGIN IMMEDIATE has succeeded, so the destructor only rolls
    // back a transaction that exists.
    explicit Transaction(sqlite3 *db) : m_db(db) {}
    ~Transaction()
    {
        // The ROLLBACK result is ignored, since this runs in a destructor, often while a
        // ScoreStoreError is unwinding.
        if (!m_done)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Called only after COMMIT has succeeded. A COMMIT that throws leaves m_done false, so the
    // destructor still rolls back.
    void finish() { m_done = true; }

private:
    sqlite3 *m_db;
    bool m_done = false;
};

void bindOne(sqlite3_stmt *statement, int index, const std::string &text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before the step. The
    // explicit length keeps embedded zero bytes.
    sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

void bindOne(sqlite3_stmt *statement, int index, std::int64_t number)
{
    sqlite3_bind_int64(statement, index, number);
}

// Binds the values to ?1, ?2, ... in order.
template <typename... Values>
void bindAll(sqlite3_stmt *statement, const Values &...values)
{
    // Starts at 0 and is pre-incremented, and the comma fold runs left to right, so bindAll(s,
    // now, address, port) binds ?1 = now, ?2 = address and ?3 = port.
    int index = 0;
    (bindOne(statement, ++index, values), ...);
}

} // namespace

SqliteScoreStore::SqliteScoreStore(const std::string &path)
{
    // NOMUTEX drops SQLite's locking of the connection, and m_mutex serialises every use instead.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // On failure sqlite3_open_v2 may still hand back a handle, which must be closed; a null handle
    // means none could be allocated.
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        const std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw ScoreStoreError("cannot open score database " + path + ": " + reason);
    }
    // The address is recorded before preparing, so close finalizes and nulls this statement even
    // when this prepare or a later one fails.
    const auto prepare = [this](sqlite3_stmt *&statement, const char *sql) {
        m_prepared.push_back(&statement);
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            fail("cannot prepare a query");
    };
    try {
        // A step waits up to 5000 ms for a lock held by another connection to the same file before
        // it reports busy.
        sqlite3_busy_timeout(m_db, 5000);
        // In WAL mode readers go on while a writer commits; with synchronous=NORMAL, commits sync
        // less often, at the risk of losing the latest ones on a power loss.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        // The tables must exist before the statements below are prepared, since preparing checks
        // them against the schema.
        migrate();
        prepare(m_insert, "INSERT INTO scores (variant, name, date, score) VALUES (?1, ?2, ?3, ?4)");
        prepare(m_best, "SELECT id, name, date, score FROM scores WHERE variant = ?1"
                        " ORDER BY score DESC, id LIMIT ?2");
        // Counts the scores strictly above ?2: every bucket above the score's bucket ?3, plus
        // single values in its own bucket, whose upper end (?3 + 1) * 1024 spells out the bucket
        // width. Example: score 2500 is in bucket 2, so the query sums buckets 3 and up plus the
        // counts of the values 2501 to 3071.
        prepare(m_countAbove,
                "SELECT (SELECT coalesce(sum(n), 0) FROM score_buckets WHERE variant = ?1 AND bucket > ?3)"
                " + (SELECT coalesce(sum(n), 0) FROM score_counts"
                "    WHERE variant = ?1 AND score > ?2 AND score < (?3 + 1) * 1024)");
        // RETURNING n gives this value's count after the increment, this posting included.
        prepare(m_countValue, "INSERT INTO score_counts (variant, score, n) VALUES (?1, ?2, 1)"
                              " ON CONFLICT (variant, score) DO UPDATE SET n = n + 1 RETURNING n");
        prepare(m_countBucket, "INSERT INTO score_buckets (variant, bucket, n) VALUES (?1, ?2, 1)"
                               " ON CONFLICT (variant, bucket) DO UPDATE SET n = n + 1");
        // Sums at most one row per bucket instead of reading each score.
        prepare(m_total, "SELECT coalesce(sum(n), 0) FROM score_buckets WHERE variant = ?1");
        // One row per address, window length and window start; the upsert returns that window's
        // postings so far, this one included.
        prepare(m_ratePost, "INSERT INTO post_rates (address, span, start, n) VALUES (?1, ?2, ?3, 1)"
                            " ON CONFLICT (address, span, start) DO UPDATE SET n = n + 1 RETURNING n");
        // A window has ended once start + span is at or before now.
        prepare(m_rateExpire, "DELETE FROM post_rates WHERE start + span <= ?1");
    } catch (...) {
        // The destructor does not run when a constructor throws, so this finalizes whatever was
        // prepared and closes the handle before rethrowing.
        close();
        throw;
    }
}

SqliteScoreStore::~SqliteScoreStore()
{
    close();
}

void SqliteScoreStore::close()
{
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so every
    // statement goes first.
    for (const auto &[sql, statement] : m_directoryQueries)
        sqlite3_finalize(statement);
    m_directoryQueries.clear();
    for (sqlite3_stmt **statement : m_prepared) {
        // sqlite3_finalize does nothing with a null statement, so an entry whose prepare failed
        // does no harm here.
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    m_prepared.clear();
    sqlite3_close(m_db);
    m_db = nullptr;
}

void SqliteScoreStore::migrate()
{
    // IMMEDIATE takes the write lock at once, so two processes opening the same file cannot both
    // rebuild the counts.
    exec("BEGIN IMMEDIATE");
    Transaction transaction(m_db);
    // IF NOT EXISTS makes each of these statements do nothing on a file that already has the
    // schema, so migrate can run at every opening.
    exec("CREATE TABLE IF NOT EXISTS scores ("
         " id INTEGER PRIMARY KEY,"
         " variant INTEGER NOT NULL CHECK (variant IN (1, 2)),"
         " name TEXT NOT NULL,"
         " date TEXT NOT NULL,"
         " score INTEGER NOT NULL CHECK (score >= 0),"
         " posted TEXT NOT NULL DEFAULT (datetime('now')))");
    // Matches best's ORDER BY score DESC, id within a variant, so the top of a list is read
    // straight from the index.
    exec("CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (variant, score DESC, id)");
    exec("CREATE TABLE IF NOT EXISTS score_counts ("
         " variant INTEGER NOT NULL, score INTEGER NOT NULL, n INTEGER NOT NULL,"
         " PRIMARY KEY (variant, score)) WITHOUT ROWID");
    exec("CREATE TABLE IF NOT EXISTS score_buckets ("
         " variant INTEGER NOT NULL, bucket INTEGER NOT NULL, n INTEGER NOT NULL,"
         " PRIMARY KEY (variant, bucket)) WITHOUT ROWID");
    exec("CREATE TABLE IF NOT EXISTS post_rates ("
         " address TEXT NOT NULL, span INTEGER NOT NULL, start INTEGER NOT NULL, n INTEGER NOT NULL,"
         " PRIMARY KEY (address, span, start)) WITHOUT ROWID");
    // The directory of public games: `source` is what the per-address cap counts
    // by, `expires` the directory clock's second at which a listing is gone.
    exec("CREATE TABLE IF NOT EXISTS listed_games ("
         " id INTEGER PRIMARY KEY,"
         " token_digest TEXT NOT NULL UNIQUE,"
         " source TEXT NOT NULL, address TEXT NOT NULL, port INTEGER NOT NULL,"
         " name TEXT NOT NULL, host TEXT NOT NULL, variant TEXT NOT NULL,"
         " taken INTEGER NOT NULL, seats_free INTEGER NOT NULL, spectators INTEGER NOT NULL,"
         " running INTEGER NOT NULL, version TEXT NOT NULL, expires INTEGER NOT NULL)");
    exec("CREATE INDEX IF NOT EXISTS listed_games_by_expiry ON listed_games (expires)");
    exec("CREATE INDEX IF NOT EXISTS listed_games_by_source ON listed_games (source, expires)");
    exec("CREATE INDEX IF NOT EXISTS listed_games_by_place ON listed_games (address, port)");

    sqlite3_stmt *version = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA user_version", -1, &version, nullptr) != SQLITE_OK)
        fail("cannot read the schema version");
    // A new file reports user_version 0, so it takes the rebuild path too, which inserts nothing
    // from its empty tables.
    const int found = sqlite3_step(version) == SQLITE_ROW ? sqlite3_column_int(version, 0) : 0;
    sqlite3_finalize(version);
    if (found < SchemaVersion) {
        // A file from before the counts: count what it holds once.
        exec("DELETE FROM score_counts");
        exec("DELETE FROM score_buckets");
        exec("INSERT INTO score_counts (variant, score, n)"
             " SELECT variant, score, count(*) FROM scores GROUP BY variant, score");
        // Buckets are summed from the value counts just built; integer division puts score 2500 in
        // bucket 2, which covers 2048 to 3071.
        exec("INSERT INTO score_buckets (variant, bucket, n)"
             " SELECT variant, score / 1024, sum(n) FROM score_counts GROUP BY variant, score / 1024");
        // Set inside the same transaction, so a failure anywhere rolls the version back with the
        // counts, and the next opening tries again.
        exec(("PRAGMA user_version = " + std::to_string(SchemaVersion)).c_str());
    }
    exec("COMMIT");
    transaction.finish();
}

// Adds this posting to its window and returns the window's total including it; the increment
// stands only if the caller's transaction commits.
int SqliteScoreStore::postsSoFar(const std::string &address, int span, std::int64_t start)
{
    StatementUse use(m_ratePost);
    sqlite3_bind_text(m_ratePost, 1, address.data(), int(address.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(m_ratePost, 2, span);
    sqlite3_bind_int64(m_ratePost, 3, start);
    if (sqlite3_step(m_ratePost) != SQLITE_ROW)
        fail("cannot count the postings of an address");
    return sqlite3_column_int(m_ratePost, 0);
}

PostOutcome SqliteScoreStore::add(int variant, const std::string &name, const std::string &date, int score,
                            const std::string &address, std::int64_t now, const PostRate &rate)
{
    // Stops the build if BucketWidth changes while the literal 1024 in m_countAbove's SQL and in
    // migrate stays as it is.
    static_assert(BucketWidth == 1024, "the rank query spells the bucket width out");
    std::lock_guard lock(m_mutex);
    // The write lock is held from here on, so the rank and total see no other connection's
    // postings between the steps.
    exec("BEGIN IMMEDIATE");
    Transaction transaction(m_db);

    // Counted first and rolled back when over: a refused posting uses up nothing.
    PostOutcome outcome;
    // A limit of 0 or below turns that window off. Both windows are counted even when the first
    // one refuses, and the longer wait wins.
    for (const auto &[span, limit] : {std::pair{60, rate.perMinute}, std::pair{86400, rate.perDay}}) {
        if (limit <= 0)
            continue;
        // Windows are aligned to multiples of span: with now = 125 and span 60, start is 120, and
        // a refusal gives 120 + 60 - 125 = 55 seconds.
        const std::int64_t start = now - now % span;
        // The count includes this posting, so with perMinute 3 the fourth posting in a minute is
        // the first one refused.
        if (postsSoFar(address, span, start) > limit)
            outcome.retryAfterSeconds = std::max(outcome.retryAfterSeconds, int(start + span - now));
    }
    // Returning drops the unfinished Transaction, which also rolls back the rate increments.
    if (outcome.refused())
        return outcome;

    {
        StatementUse use(m_insert);
        sqlite3_bind_int(m_insert, 1, variant);
        sqlite3_bind_text(m_insert, 2, name.data(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(m_insert, 3, date.data(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(m_insert, 4, score);
        if (sqlite3_step(m_insert) != SQLITE_DONE)
            fail("cannot store a score");
        outcome.id = sqlite3_last_insert_rowid(m_db);
    }
    // Integer division; the table's CHECK refuses negative scores at the insert above, so buckets
    // start at 0.
    const int bucket = score / BucketWidth;
    int above;
    {
        StatementUse use(m_countAbove);
        sqlite3_bind_int(m_countAbove, 1, variant);
        sqlite3_bind_int(m_countAbove, 2, score);
        sqlite3_bind_int(m_countAbove, 3, bucket);
        if (sqlite3_step(m_countAbove) != SQLITE_ROW)
            fail("cannot read the scores");
        // Only strictly higher scores are counted, so running this before or after the increments
        // below gives the same number.
        above = sqlite3_column_int(m_countAbove, 0);
    }
    int equalSoFar;
    {
        StatementUse use(m_countValue);
        sqlite3_bind_int(m_countValue, 1, variant);
        sqlite3_bind_int(m_countValue, 2, score);
        if (sqlite3_step(m_countValue) != SQLITE_ROW)
            fail("cannot count a score");
        // This value's count after the upsert, this posting included. Example: with 3 higher
        // scores and two earlier postings of the same score, equalSoFar is 3 and the rank is 3 + 3
        // = 6.
        equalSoFar = sqlite3_column_int(m_countValue, 0);
    }
    {
        StatementUse use(m_countBucket);
        sqlite3_bind_int(m_countBucket, 1, variant);
        sqlite3_bind_int(m_countBucket, 2, bucket);
        if (sqlite3_step(m_countBucket) != SQLITE_DONE)
            fail("cannot count a score");
    }
    // Equal scores keep posting order, and this one is the newest of them.
    outcome.rank = above + equalSoFar;
    {
        // Read after the bucket increment, so the count includes this posting.
        StatementUse use(m_total);
        sqlite3_bind_int(m_total, 1, variant);
        if (sqlite3_step(m_total) != SQLITE_ROW)
            fail("cannot read the scores");
        outcome.count = sqlite3_column_int(m_total, 0);
    }
    // Old rate rows go now and then, so the table holds about a day of addresses.
    if (outcome.id % 256 == 0) {
        // Runs only when the new id is a multiple of 256, which keeps the delete off most
        // postings.
        StatementUse use(m_rateExpire);
        sqlite3_bind_int64(m_rateExpire, 1, now);
        if (sqlite3_step(m_rateExpire) != SQLITE_DONE)
            fail("cannot forget old posting rates");
    }
    // One commit makes the score, its counts and the rate increments visible together.
    exec("COMMIT");
    transaction.finish();
    return outcome;
}

std::vector<ScoreEntry> SqliteScoreStore::best(int variant, int limit)
{
    std::lock_guard lock(m_mutex);
    // The lock was taken first, so it is released last and the reset in StatementUse's destructor
    // also runs under it.
    StatementUse use(m_best);
    sqlite3_bind_int(m_best, 1, variant);
    sqlite3_bind_int(m_best, 2, limit);
    std::vector<ScoreEntry> entries;
    int status;
    while ((status = sqlite3_step(m_best)) == SQLITE_ROW) {
        ScoreEntry entry;
        entry.id = sqlite3_column_int64(m_best, 0);
        const auto text = [this](int column) {
            // sqlite3_column_text gives null for a NULL value; the byte count read after it is the
            // length, so embedded zero bytes survive.
            const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_best, column));
            return std::string(bytes ? bytes : "", sqlite3_column_bytes(m_best, column));
        };
        entry.name = text(1);
        entry.date = text(2);
        entry.score = sqlite3_column_int(m_best, 3);
        entries.push_back(std::move(entry));
    }
    // Any code other than SQLITE_DONE ends the loop, so a failure midway throws instead of
    // returning a short list.
    if (status != SQLITE_DONE)
        fail("cannot read the scores");
    return entries;
}

int SqliteScoreStore::count(int variant)
{
    std::lock_guard lock(m_mutex);
    // The same bucket sum that add reports as count, so the two agree.
    StatementUse use(m_total);
    sqlite3_bind_int(m_total, 1, variant);
    if (sqlite3_step(m_total) != SQLITE_ROW)
        fail("cannot read the scores");
    return sqlite3_column_int(m_total, 0);
}

void SqliteScoreStore::exec(const char *sql)
{
    char *message = nullptr;
    // sqlite3_exec runs one or more statements without results; its own message is preferred to
    // sqlite3_errmsg and must be freed with sqlite3_free.
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        throw ScoreStoreError("score database: " + reason);
    }
}

void SqliteScoreStore::fail(const std::string &what)
{
    // Reads the connection's latest error, so it must be called right after the failing call,
    // before another call replaces the message.
    throw ScoreStoreError("score database: " + what + ": " + sqlite3_errmsg(m_db));
}

sqlite3_stmt *SqliteScoreStore::directoryQuery(const char *sql)
{
    // Keyed by the literal's address, not its text, so each call site keeps its own statement;
    // operator[] inserts a null entry on first use.
    sqlite3_stmt *&statement = m_directoryQueries[sql];
    if (!statement && sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        // The null entry is removed, so the next call tries to prepare again instead of getting a
        // null statement.
        m_directoryQueries.erase(sql);
        fail("cannot prepare a directory query");
    }
    return statement;
}

AnnounceOutcome SqliteScoreStore::refusalLocked(const std::string &address, int port, const std::string &source,
                                                std::int64_t now, const DirectoryRules &rules)
{
    // The listing this announcement replaces counts against neither cap.
    const auto live = [&](const char *sql, const auto &...values) {
        sqlite3_stmt *count = directoryQuery(sql);
        StatementUse use(count);
        // Binds now, address and port to ?1, ?2 and ?3, then any extra values from ?4 on, so both
        // counts share their leading parameters.
        bindAll(count, now, address, std::int64_t(port), values...);
        if (sqlite3_step(count) != SQLITE_ROW)
            fail("cannot count the listed games");
        return sqlite3_column_int64(count, 0);
    };
    // A gamesPerAddress of 0 or below turns the per-source cap off; the overall cap has no such
    // switch. Example: with gamesPerAddress 2 and two live listings from a source on other ports,
    // a third port is refused, while announcing one of those two ports again is not.
    if (rules.gamesPerAddress > 0
        && live("SELECT count(*) FROM listed_games WHERE source = ?4 AND expires > ?1"
                " AND NOT (address = ?2 AND port = ?3)",
                source)
               >= rules.gamesPerAddress)
        return AnnounceOutcome::TooManyFromAddress;
    // Checked after the per-source cap, so a source at its cap gets TooManyFromAddress even when
    // the directory is also full.
    if (live("SELECT count(*) FROM listed_games WHERE expires > ?1 AND NOT (address = ?2 AND port = ?3)")
        >= rules.listedGames)
        return AnnounceOutcome::DirectoryFull;
    return AnnounceOutcome::Listed;
}

AnnounceOutcome SqliteScoreStore::announceRefusal(const std::string &address, int port, const std::string &source,
                                                  std::int64_t now, const DirectoryRules &rules)
{
    std::lock_guard lock(m_mutex);
    // Asks without a transaction, so the answer may change before announceGame runs; announceGame
    // checks again.
    return refusalLocked(address, port, source, now, rules);
}

AnnounceOutcome SqliteScoreStore::announceGame(const GameAnnouncement &game, const std::string &address,
                                               const std::string &source, const std::string &tokenDigest,
                                               std::int64_t now, const DirectoryRules &rules)
{
    std::lock_guard lock(m_mutex);
    exec("BEGIN IMMEDIATE");
    Transaction transaction(m_db);
    // The check runs inside the write transaction, so no other writer can list a game between the
    // count and the insert.
    const AnnounceOutcome outcome = refusalLocked(address, game.port, source, now, rules);
    if (outcome != AnnounceOutcome::Listed)
        return outcome;
    {
        // Removes expired rows along with the listing being replaced, so dead listings do not pile
        // up and one address and port is listed once.
        sqlite3_stmt *gone = directoryQuery("DELETE FROM listed_games WHERE expires <= ?1"
                                            " OR (address = ?2 AND port = ?3)");
        StatementUse use(gone);
        bindAll(gone, now, address, std::int64_t(game.port));
        if (sqlite3_step(gone) != SQLITE_DONE)
            fail("cannot remove old listings");
    }
    {
        sqlite3_stmt *insert = directoryQuery(
            "INSERT INTO listed_games (token_digest, source, address, port, name, host, variant, taken,"
            " seats_free, spectators, running, version, expires)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
        StatementUse use(insert);
        bindAll(insert, tokenDigest, source, address, std::int64_t(game.port), game.name, game.host, game.variant,
                std::int64_t(game.seats.taken), std::int64_t(game.seats.free), std::int64_t(game.seats.spectators),
                std::int64_t(game.seats.running), game.version, now + rules.lifetimeSeconds);
        // token_digest is UNIQUE, so a digest still held by another live listing makes this step
        // fail, and the throw rolls the delete back too.
        if (sqlite3_step(insert) != SQLITE_DONE)
            fail("cannot list a game");
    }
    exec("COMMIT");
    transaction.finish();
    return AnnounceOutcome::Listed;
}

bool SqliteScoreStore::renewGame(const std::string &tokenDigest, const GameSeats &seats, std::int64_t now,
                                 int lifetimeSeconds)
{
    std::lock_guard lock(m_mutex);
    // expires > ?2 keeps an expired listing from coming back; it must be announced again.
    sqlite3_stmt *renew = directoryQuery("UPDATE listed_games SET taken = ?3, seats_free = ?4, spectators = ?5,"
                                         " running = ?6, expires = ?7 WHERE token_digest = ?1 AND expires > ?2");
    StatementUse use(renew);
    bindAll(renew, tokenDigest, now, std::int64_t(seats.taken), std::int64_t(seats.free),
            std::int64_t(seats.spectators), std::int64_t(seats.running), now + lifetimeSeconds);
    if (sqlite3_step(renew) != SQLITE_DONE)
        fail("cannot renew a listing");
    // sqlite3_changes counts the rows this UPDATE changed; token_digest is unique, so that is 0 or
    // 1.
    return sqlite3_changes(m_db) > 0;
}

bool SqliteScoreStore::withdrawGame(const std::string &tokenDigest, std::int64_t now)
{
    std::lock_guard lock(m_mutex);
    sqlite3_stmt *withdraw = directoryQuery("DELETE FROM listed_games WHERE token_digest = ?1 AND expires > ?2");
    StatementUse use(withdraw);
    bindAll(withdraw, tokenDigest, now);
    if (sqlite3_step(withdraw) != SQLITE_DONE)
        fail("cannot withdraw a listing");
    // Same as renewGame: 0 or 1 row, and an expired listing counts as none.
    return sqlite3_changes(m_db) > 0;
}

std::vector<ListedGame> SqliteScoreStore::listedGames(std::int64_t now, int limit)
{
    std::lock_guard lock(m_mutex);
    // ORDER BY id DESC puts the latest insert first, and a replaced listing gets a new row, so a
    // host that announces again moves to the top.
    sqlite3_stmt *list = directoryQuery("SELECT name, host, address, port, variant, taken, seats_free, spectators,"
                                        " running, version FROM listed_games WHERE expires > ?1"
                                        " ORDER BY id DESC LIMIT ?2");
    StatementUse use(list);
    bindAll(list, now, std::int64_t(limit));
    std::vector<ListedGame> games;
    int status;
    while ((status = sqlite3_step(list)) == SQLITE_ROW) {
        const auto text = [list](int column) {
            const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(list, column));
            return std::string(bytes ? bytes : "", std::size_t(sqlite3_column_bytes(list, column)));
        };
        ListedGame listed;
        listed.game.name = text(0);
        listed.game.host = text(1);
        listed.address = text(2);
        listed.game.port = sqlite3_column_int(list, 3);
        listed.game.variant = text(4);
        // Filled in the order taken, free, spectators, running; the running flag comes from its
        // stored integer compared with 0.
        listed.game.seats = {sqlite3_column_int(list, 5), sqlite3_column_int(list, 6), sqlite3_column_int(list, 7),
                             sqlite3_column_int(list, 8) != 0};
        listed.game.version = text(9);
        games.push_back(std::move(listed));
    }
    if (status != SQLITE_DONE)
        fail("cannot read the listed games");
    return games;
}
