#include "history/store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>

#include "core/fsio/files.h"
#include "core/log/log.h"
#include "platform/file_replace.h"
#include "platform/private_files.h"

namespace vantrel::history {
namespace {

// Each step takes the schema from the version before it to its own; index 0 makes version 1.
constexpr const char* kMigrations[] = {
    // Closed segments. Start and end keep the UTC offset they were read in; the key makes
    // recording the same segment twice harmless.
    "CREATE TABLE segment ("
    " mode INTEGER NOT NULL CHECK (mode IN (0, 1)),"
    " start_ns INTEGER NOT NULL,"
    " start_offset INTEGER NOT NULL,"
    " end_ns INTEGER NOT NULL,"
    " end_offset INTEGER NOT NULL,"
    " automatic INTEGER NOT NULL DEFAULT 0 CHECK (automatic IN (0, 1)),"
    " continued INTEGER NOT NULL DEFAULT 0 CHECK (continued IN (0, 1)),"
    " PRIMARY KEY (start_ns, mode)"
    ") WITHOUT ROWID;"
    "CREATE INDEX segment_end ON segment (end_ns);",
};
static_assert(std::size(kMigrations) == kSchemaVersion);

constexpr int kBusyMs = 2000;
// A damaged database is moved aside as history.sqlite3.damaged-<UTC time>.
constexpr const char* kDamagedInfix = ".damaged-";

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// One prepared statement, finalized on every path.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc == SQLITE_OK; }
    sqlite3_stmt* get() const { return stmt; }

private:
    sqlite3_stmt* stmt = nullptr;
    int rc;
};

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
#ifdef _WIN32
    gmtime_s(&tm, &now);
#else
    gmtime_r(&now, &tm);
#endif
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path p = file;
    p += suffix;
    return p;
}

Segment rowOf(sqlite3_stmt* s) {
    Segment seg;
    seg.Mode = sqlite3_column_int(s, 0) == timer::ModeBreak ? timer::ModeBreak : timer::ModeFocus;
    seg.Start = Instant::FromUtc(sqlite3_column_int64(s, 1), sqlite3_column_int(s, 2));
    seg.End = Instant::FromUtc(sqlite3_column_int64(s, 3), sqlite3_column_int(s, 4));
    seg.Automatic = sqlite3_column_int(s, 5) != 0;
    seg.Continued = sqlite3_column_int(s, 6) != 0;
    return seg;
}

}  // namespace

Store::Store(std::function<Result<std::filesystem::path>()> dirFn) : dir(std::move(dirFn)) {}

Store::~Store() {
    close();
}

void Store::close() {
    if (!db) return;
    if (sqlite3_close(db) != SQLITE_OK) log::Write("history: closing the database failed");
    db = nullptr;
}

Error Store::failed(const char* what) {
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_ERROR;
    Error e(std::string("history: ") + what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
    if (!isDamage(code)) return e;
    close();
    const std::string suffix = kDamagedInfix + utcStamp();
    std::error_code ec;
    std::filesystem::rename(file, withSuffix(file, suffix), ec);
    if (ec) return Error(e.Message() + "; moving the damaged file aside failed: " + ec.message());
    // The journal belongs to the damaged file: it goes with it, or it would be replayed into the new one.
    std::filesystem::rename(withSuffix(file, "-wal"), withSuffix(file, suffix + "-wal"), ec);
    std::filesystem::remove(withSuffix(file, "-shm"), ec);
    log::Write("history: " + fsio::PathText(file) + " was damaged (" + e.Message() + "); moved aside as " +
               fsio::PathText(withSuffix(file, suffix)) + ", a new history starts");
    return e;
}

Error Store::open(Open mode) {
    if (db) return {};
    Result<std::filesystem::path> d = dir();
    if (!d.ok()) return Error("history: no configuration directory: " + d.error.Message());
    file = d.value / kHistoryFileName;
    std::error_code ec;
    if (mode == Open::Existing && !std::filesystem::exists(file, ec)) return {};
    if (mode == Open::Create) {
        if (Error e = platform::CreateDirs(d.value)) return Error("history: " + e.Message());
    }
    Error e = openFile(file);
    // A damaged file has been moved aside by now (and told): a write starts a new history,
    // a read finds none kept yet.
    if (e && !db && !std::filesystem::exists(file, ec)) e = mode == Open::Create ? openFile(file) : Error{};
    return e;
}

Error Store::openFile(const std::filesystem::path& path) {
    // SQLite makes the journal files with the database's mode: the database is private
    // before SQLite opens it (made so when new, tightened when an earlier version left it open).
    if (Error e = platform::CreatePrivateFile(path)) return Error("history: " + e.Message());
    const int rc = sqlite3_open_v2(fsio::PathText(path).c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        Error e("history: opening " + fsio::PathText(path) + ": " +
                (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        close();
        return e;
    }
    // Whatever wrote the file, its schema may run no function or virtual table that could
    // reach beyond it, and no statement may write the schema or the file's structure by hand.
    int defensive = 0;
    int trusted = 1;
    if (sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &defensive) != SQLITE_OK || defensive != 1 ||
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &trusted) != SQLITE_OK || trusted != 0) {
        Error e("history: opening " + fsio::PathText(path) + ": the database cannot be opened defensively (" +
                sqlite3_errmsg(db) + ")");
        close();
        return e;
    }
    sqlite3_busy_timeout(db, kBusyMs);
    sqlite3_extended_result_codes(db, 1);
    // WAL: a write appends to the journal instead of rewriting pages; FULL: each commit is
    // on the disk before the write is called done.
    if (sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        Error e = failed("setting the journal");
        close();
        return e;
    }
    if (Error e = migrate()) {
        close();
        return e;
    }
    return {};
}

Error Store::migrate() {
    int version = 0;
    {
        Statement s(db, "PRAGMA user_version");
        if (!s.ok() || sqlite3_step(s.get()) != SQLITE_ROW) return failed("reading the schema version");
        version = sqlite3_column_int(s.get(), 0);
    }
    if (version == kSchemaVersion) return {};
    if (version > kSchemaVersion || version < 0) {
        return Error("history: " + fsio::PathText(file) + " has schema version " + std::to_string(version) +
                     ", newer than this program's " + std::to_string(kSchemaVersion) +
                     "; it is left as it is");
    }
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed("migrating");
    for (int v = version; v < kSchemaVersion; ++v) {
        if (sqlite3_exec(db, kMigrations[v], nullptr, nullptr, nullptr) != SQLITE_OK) {
            Error e = failed("migrating");
            if (db) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return e;
        }
    }
    const std::string setVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
    if (sqlite3_exec(db, setVersion.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Error e = failed("migrating");
        if (db) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return e;
    }
    return {};
}

Error Store::Record(const std::vector<Segment>& segments) {
    if (segments.empty()) return {};
    if (Error e = open(Open::Create)) return e;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed("recording");
    Error e;
    {
        Statement insert(
            db,
            "INSERT INTO segment (mode, start_ns, start_offset, end_ns, end_offset, automatic, continued)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)"
            " ON CONFLICT (start_ns, mode) DO UPDATE SET"
            " end_ns = excluded.end_ns, end_offset = excluded.end_offset,"
            " automatic = (automatic OR excluded.automatic), continued = excluded.continued"
            " WHERE segment.continued = 1");
        if (!insert.ok()) e = failed("recording");
        for (std::size_t i = 0; !e && i < segments.size(); ++i) {
            const Segment& s = segments[i];
            sqlite3_stmt* st = insert.get();
            sqlite3_reset(st);
            sqlite3_bind_int(st, 1, s.Mode == timer::ModeBreak ? 1 : 0);
            sqlite3_bind_int64(st, 2, s.Start.UtcNanos());
            sqlite3_bind_int(st, 3, s.Start.OffsetSeconds());
            sqlite3_bind_int64(st, 4, s.End.UtcNanos());
            sqlite3_bind_int(st, 5, s.End.OffsetSeconds());
            sqlite3_bind_int(st, 6, s.Automatic ? 1 : 0);
            sqlite3_bind_int(st, 7, s.Continued ? 1 : 0);
            if (sqlite3_step(st) != SQLITE_DONE) e = failed("recording");
        }
    }
    if (!e && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) e = failed("recording");
    if (e && db) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return e;
}

Error Store::Remove(const std::vector<Segment>& segments) {
    if (segments.empty()) return {};
    if (Error e = open(Open::Existing)) return e;
    if (!db) return {};  // nothing kept yet
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed("removing");
    Error e;
    {
        Statement remove(db, "DELETE FROM segment WHERE start_ns = ? AND mode = ?");
        if (!remove.ok()) e = failed("removing");
        for (std::size_t i = 0; !e && i < segments.size(); ++i) {
            sqlite3_stmt* st = remove.get();
            sqlite3_reset(st);
            sqlite3_bind_int64(st, 1, segments[i].Start.UtcNanos());
            sqlite3_bind_int(st, 2, segments[i].Mode == timer::ModeBreak ? 1 : 0);
            if (sqlite3_step(st) != SQLITE_DONE) e = failed("removing");
        }
    }
    if (!e && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) e = failed("removing");
    if (e && db) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return e;
}

Result<std::vector<Segment>> Store::select(std::int64_t fromNs, std::int64_t toNs) {
    Result<std::vector<Segment>> out;
    if (Error e = open(Open::Existing)) {
        out.error = e;
        return out;
    }
    if (!db) return out;  // nothing kept yet
    Statement s(db,
                "SELECT mode, start_ns, start_offset, end_ns, end_offset, automatic, continued FROM segment"
                " WHERE end_ns > ?1 AND start_ns < ?2 ORDER BY start_ns, mode");
    if (!s.ok()) {
        out.error = failed("reading");
        return out;
    }
    sqlite3_bind_int64(s.get(), 1, fromNs);
    sqlite3_bind_int64(s.get(), 2, toNs);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        out.value.push_back(rowOf(s.get()));
    if (rc != SQLITE_DONE) {
        out.value.clear();
        out.error = failed("reading");
    }
    return out;
}

Result<std::vector<Segment>> Store::Read(Instant from, Instant to) {
    return select(from.UtcNanos(), to.UtcNanos());
}

Result<std::vector<Segment>> Store::ReadAll() {
    return select(INT64_MIN, INT64_MAX);
}

Error Store::Clear() {
    close();
    Result<std::filesystem::path> d = dir();
    if (!d.ok()) return Error("history: no configuration directory: " + d.error.Message());
    file = d.value / kHistoryFileName;
    std::vector<std::filesystem::path> doomed;
    for (const char* suffix : {"", "-wal", "-shm"})
        doomed.push_back(withSuffix(file, suffix));
    // The damaged databases moved aside hold recorded days too, with their journals.
    const std::string damaged = std::string(kHistoryFileName) + kDamagedInfix;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(d.value, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(damaged, 0) == 0) doomed.push_back(it->path());
    }
    // A folder that is not there holds nothing to clear.
    if (ec && ec != std::errc::no_such_file_or_directory)
        return Error("history: listing " + fsio::PathText(d.value) + ": " + ec.message());
    // Everything that can go goes; the first failure is told.
    Error failure;
    for (const std::filesystem::path& p : doomed) {
        std::filesystem::remove(p, ec);
        if (ec && !failure) failure = Error("history: removing " + fsio::PathText(p) + ": " + ec.message());
    }
    return failure;
}

}  // namespace vantrel::history
