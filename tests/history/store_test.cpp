// The history database against a scratch directory: what it keeps, what it refuses, and
// what it does with a file it cannot use.
#include "history/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <set>

#include "../unit/test_support.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vantrel::history {
namespace {

namespace fs = std::filesystem;
using testing::At;
using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

Segment seg(timer::Mode mode, const std::string& start, const std::string& end, bool automatic = false,
            bool continued = false) {
    return Segment{mode, At(start), At(end), automatic, continued, false};
}

std::function<Result<fs::path>()> dirOf(const fs::path& dir) {
    return [dir] { return Result<fs::path>{dir, {}}; };
}

// The whole history as "mode start end auto cont" lines, oldest first.
std::vector<std::string> rowsOf(Store& store) {
    Result<std::vector<Segment>> all = store.ReadAll();
    EXPECT_TRUE(all.ok()) << all.error.Message();
    std::vector<std::string> out;
    for (const Segment& s : all.value)
        out.push_back(std::to_string(s.Mode) + " " + s.Start.Rfc3339() + " " + s.End.Rfc3339() + " " +
                      (s.Automatic ? "auto" : "-") + " " + (s.Continued ? "cont" : "-"));
    return out;
}

// A query on the file as another program would make it.
std::string queryOne(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(fsio::PathText(file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

TEST(HistoryStore, KeepsEachSegmentOnceAndLetsOnlyAContinuedOneBeReplaced) {
    TempDir tmp;
    Store store(dirOf(tmp.path() / "vantrel"));
    // Nothing is made before the first write.
    ASSERT_TRUE(store.ReadAll().ok());
    EXPECT_FALSE(fs::exists(tmp.path() / "vantrel"));

    ASSERT_FALSE(store.Record(
        {seg(timer::ModeFocus, "2025-03-07T09:00:00+08:00", "2025-03-07T10:00:00+08:00"),
         seg(timer::ModeBreak, "2025-03-07T10:00:00+08:00", "2025-03-07T10:15:00+08:00", true),
         // Quit while running: the close after the next start replaces it.
         seg(timer::ModeFocus, "2025-03-07T10:15:00+08:00", "2025-03-07T12:00:00+08:00", false, true)}));
    // Recorded again: a retry, or a day file of an earlier day read at start.
    ASSERT_FALSE(
        store.Record({seg(timer::ModeFocus, "2025-03-07T09:00:00+08:00", "2025-03-07T11:00:00+08:00"),
                      seg(timer::ModeBreak, "2025-03-07T10:00:00+08:00", "2025-03-07T10:15:00+08:00", false),
                      seg(timer::ModeFocus, "2025-03-07T10:15:00+08:00", "2025-03-07T13:30:00+08:00")}));
    EXPECT_EQ(rowsOf(store), (std::vector<std::string>{
                                 "0 2025-03-07T09:00:00+08:00 2025-03-07T10:00:00+08:00 - -",
                                 "1 2025-03-07T10:00:00+08:00 2025-03-07T10:15:00+08:00 auto -",
                                 "0 2025-03-07T10:15:00+08:00 2025-03-07T13:30:00+08:00 - -",
                             }));

    // A week's read finds what overlaps it, a segment across its start included.
    Result<std::vector<Segment>> part =
        store.Read(At("2025-03-07T10:05:00+08:00"), At("2025-03-07T10:15:00+08:00"));
    ASSERT_TRUE(part.ok());
    ASSERT_EQ(part.value.size(), 1u);
    EXPECT_EQ(part.value[0].Mode, timer::ModeBreak);
    EXPECT_EQ(part.value[0].Start.OffsetSeconds(), 8 * 3600);

    const fs::path file = tmp.path() / "vantrel" / kHistoryFileName;
    EXPECT_EQ(queryOne(file, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(queryOne(file, "PRAGMA user_version"), std::to_string(kSchemaVersion));
}

TEST(HistoryStore, RemovesRowsByModeAndStartOnly) {
    TempDir tmp;
    Store store(dirOf(tmp.path() / "vantrel"));
    // No database yet: nothing to remove, and nothing made for it.
    EXPECT_FALSE(
        store.Remove({seg(timer::ModeFocus, "2025-03-07T09:00:00+08:00", "2025-03-07T10:00:00+08:00")}));
    EXPECT_FALSE(fs::exists(tmp.path() / "vantrel"));

    ASSERT_FALSE(store.Record(
        {seg(timer::ModeFocus, "2025-03-07T09:00:00+08:00", "2025-03-07T10:00:00+08:00"),
         seg(timer::ModeBreak, "2025-03-07T10:00:00+08:00", "2025-03-07T10:30:00+08:00", true),
         seg(timer::ModeFocus, "2025-03-07T10:30:00+08:00", "2025-03-07T11:00:00+08:00", false, true),
         // Same start as the Break, other mode (a zero-length neighbour kept by an older version).
         seg(timer::ModeFocus, "2025-03-07T10:00:00+08:00", "2025-03-07T10:00:01+08:00")}));
    // The end plays no part; a row not stored is no error.
    ASSERT_FALSE(
        store.Remove({seg(timer::ModeBreak, "2025-03-07T10:00:00+08:00", "2025-03-07T12:00:00+08:00"),
                      seg(timer::ModeFocus, "2025-03-07T10:30:00+08:00", "2025-03-07T10:30:00+08:00"),
                      seg(timer::ModeBreak, "2025-03-07T08:00:00+08:00", "2025-03-07T08:10:00+08:00")}));
    EXPECT_EQ(rowsOf(store), (std::vector<std::string>{
                                 "0 2025-03-07T09:00:00+08:00 2025-03-07T10:00:00+08:00 - -",
                                 "0 2025-03-07T10:00:00+08:00 2025-03-07T10:00:01+08:00 - -",
                             }));
}

TEST(HistoryStore, AFileItCannotUseIsHandledAndTheHistoryGoesOn) {
    struct Case {
        const char* name;
        const char* content;  // of history.sqlite3 before the first open
        bool movedAside;
        bool readFirst;  // the Time table opened before any segment closed
    } cases[] = {
        {"an empty file is a database of no schema yet", "", false, false},
        {"a damaged file is moved aside", "this is not a database, but it is long enough to look at it", true,
         false},
        {"a damaged file found by a read reads as no history", "SQLite format 3 and then nothing that fits",
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const fs::path file = tmp.path() / kHistoryFileName;
        WriteText(file, c.content);
        testing::LogCapture log;
        Store store(dirOf(tmp.path()));
        if (c.readFirst) {
            EXPECT_TRUE(rowsOf(store).empty());
        }
        ASSERT_FALSE(store.Record({seg(timer::ModeFocus, "2025-03-07T09:00:00Z", "2025-03-07T10:00:00Z")}));
        EXPECT_EQ(rowsOf(store).size(), 1u);
        std::vector<fs::path> aside;
        for (const fs::directory_entry& e : fs::directory_iterator(tmp.path()))
            if (e.path().filename().string().find(".damaged-") != std::string::npos)
                aside.push_back(e.path());
        ASSERT_EQ(aside.size(), c.movedAside ? 1u : 0u);
        if (c.movedAside) {
            EXPECT_EQ(ReadText(aside[0]), c.content);  // kept for whoever wants to look at it
            ASSERT_FALSE(log.lines.empty());
            EXPECT_NE(log.lines[0].find("moved aside"), std::string::npos) << log.lines[0];
        }
    }
}

TEST(HistoryStore, AFileOfANewerSchemaIsLeftAlone) {
    TempDir tmp;
    const fs::path file = tmp.path() / kHistoryFileName;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(fsio::PathText(file).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE later (x); PRAGMA user_version = 99;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);

    Store store(dirOf(tmp.path()));
    Error e = store.Record({seg(timer::ModeFocus, "2025-03-07T09:00:00Z", "2025-03-07T10:00:00Z")});
    ASSERT_TRUE(e);
    EXPECT_NE(e.Message().find("newer"), std::string::npos) << e.Message();
    EXPECT_TRUE(store.ReadAll().error);
    EXPECT_EQ(queryOne(file, "PRAGMA user_version"), "99");
    EXPECT_EQ(queryOne(file, "SELECT count(*) FROM sqlite_master WHERE name = 'segment'"), "0");
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every recorded day goes, the copies of damaged databases moved aside included; what
// else shares the folder stays.
TEST(HistoryStore, ClearRemovesTheDatabaseItsJournalAndTheDamagedCopies) {
    TempDir tmp;
    for (const char* name :
         {"history.sqlite3.damaged-20250301T080000Z", "history.sqlite3.damaged-20250301T080000Z-wal",
          "history.sqlite3.damaged-20250302T090000Z", "config.toml", "history.csv"})
        WriteText(tmp.path() / name, "kept days\n");
    Store store(dirOf(tmp.path()));
    ASSERT_FALSE(store.Record({seg(timer::ModeFocus, "2025-03-07T09:00:00Z", "2025-03-07T10:00:00Z")}));
    Error e = store.Clear();
    ASSERT_FALSE(e) << e.Message();
    EXPECT_EQ(namesIn(tmp.path()), (std::vector<std::string>{"config.toml", "history.csv"}));
    EXPECT_TRUE(rowsOf(store).empty());
    ASSERT_FALSE(store.Record({seg(timer::ModeBreak, "2025-03-07T11:00:00Z", "2025-03-07T11:10:00Z")}));
    EXPECT_EQ(rowsOf(store).size(), 1u);
}

TEST(HistoryStore, AClearThatCannotRemoveEverythingSaysWhatIsLeft) {
    TempDir tmp;
    // Not a file the program made, but in the way all the same: removing it fails.
    WriteText(tmp.path() / "history.sqlite3.damaged-20250301T080000Z" / "inside", "x");
    WriteText(tmp.path() / "history.sqlite3.damaged-20250302T090000Z", "kept days\n");
    Store store(dirOf(tmp.path()));
    ASSERT_FALSE(store.Record({seg(timer::ModeFocus, "2025-03-07T09:00:00Z", "2025-03-07T10:00:00Z")}));
    Error e = store.Clear();
    ASSERT_TRUE(e);
    EXPECT_NE(e.Message().find("damaged-20250301T080000Z"), std::string::npos) << e.Message();
    // The rest is gone all the same.
    EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{"history.sqlite3.damaged-20250301T080000Z"});
}

// An extension SQLite runs on every connection the process opens: here it only notes the
// connection, so that a test can look at the store's own.
sqlite3* lastConnection = nullptr;
int noteConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    lastConnection = db;
    return SQLITE_OK;
}

std::string queryOn(sqlite3* db, const char* sql) {
    std::string out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
}

// A database file is outside input: its schema may not run what it likes, and no
// statement may write the schema by hand.
TEST(HistoryStore, ItsConnectionIsDefensiveAndDoesNotTrustTheSchema) {
    TempDir tmp;
    auto entry = reinterpret_cast<void (*)()>(&noteConnection);
    ASSERT_EQ(sqlite3_auto_extension(entry), SQLITE_OK);
    lastConnection = nullptr;
    Store store(dirOf(tmp.path()));
    Error recorded = store.Record({seg(timer::ModeFocus, "2025-03-07T09:00:00Z", "2025-03-07T10:00:00Z")});
    sqlite3_cancel_auto_extension(entry);
    ASSERT_FALSE(recorded) << recorded.Message();
    ASSERT_NE(lastConnection, nullptr);  // still open: nothing released it

    EXPECT_EQ(queryOn(lastConnection, "PRAGMA trusted_schema"), "0");
    char* message = nullptr;
    const int rc = sqlite3_exec(lastConnection,
                                "PRAGMA writable_schema = ON;"
                                "UPDATE sqlite_master SET sql = sql WHERE name = 'segment'",
                                nullptr, nullptr, &message);
    EXPECT_NE(rc, SQLITE_OK) << "the schema was written";
    sqlite3_free(message);
    sqlite3_exec(lastConnection, "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr);
    EXPECT_EQ(rowsOf(store).size(), 1u);
}

#ifndef _WIN32
// The history tells when the user worked and slept: no one else may read it, whatever the
// umask, and that holds for the journal files SQLite makes beside it too.
TEST(HistoryStore, TheDatabaseAndItsJournalAreTheUsersAlone) {
    struct Case {
        const char* name;
        bool earlier;  // the database was made by an earlier version, readable by all
    } cases[] = {{"a new database", false}, {"a database of an earlier version", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        testing::ScopedUmask loose(022);
        const fs::path dir = tmp.path() / "vantrel";
        const fs::path file = dir / kHistoryFileName;
        if (c.earlier) {
            fs::create_directories(dir);
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(fsio::PathText(file).c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE earlier (x)", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
            ASSERT_EQ(fs::status(file).permissions(), fs::perms(0644));
        }
        Store store(dirOf(dir));
        ASSERT_FALSE(store.Record({seg(timer::ModeFocus, "2025-03-07T09:00:00Z", "2025-03-07T10:00:00Z")}));
        // The journal files exist while the connection is open.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::path p = file;
            p += suffix;
            ASSERT_TRUE(fs::exists(p)) << p;
            EXPECT_EQ(fs::status(p).permissions(), fs::perms(0600)) << p;
        }
        if (!c.earlier) {
            EXPECT_EQ(fs::status(dir).permissions(), fs::perms(0700));
        }
    }
}
#endif

#ifndef _WIN32
// A writer killed at any moment leaves a database that opens, holds every segment whose
// write had finished, and never holds a segment twice.
TEST(HistoryStore, AWriterKilledMidWriteLeavesADatabaseThatOpensWithoutDuplicates) {
    TempDir tmp;
    std::set<std::int64_t> confirmed;
    for (int round = 0; round < 20; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            Store store(dirOf(tmp.path()));
            // Each round writes the rounds before it again, then new ones, each confirmed when done.
            for (int i = 0;; ++i) {
                const std::int64_t start = (i % (40 * (round + 1))) * 60'000'000'000LL;
                Segment s{timer::Mode(i % 2),
                          Instant::FromUtc(start, 0),
                          Instant::FromUtc(start + 30'000'000'000LL, 0),
                          false,
                          i % 3 == 0,
                          false};
                if (store.Record({s})) ::_exit(2);
                if (::write(pipeFds[1], &start, sizeof start) != sizeof start) ::_exit(3);
            }
        }
        ::close(pipeFds[1]);
        std::int64_t start;
        for (int got = 0; got < 5 + round * 3; ++got) {
            ASSERT_EQ(::read(pipeFds[0], &start, sizeof start), static_cast<ssize_t>(sizeof start));
            confirmed.insert(start);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << status;
    }
    const fs::path file = tmp.path() / kHistoryFileName;
    EXPECT_EQ(queryOne(file, "PRAGMA integrity_check"), "ok");
    Store store(dirOf(tmp.path()));
    Result<std::vector<Segment>> all = store.ReadAll();
    ASSERT_TRUE(all.ok()) << all.error.Message();
    std::set<std::pair<int, std::int64_t>> keys;
    std::set<std::int64_t> starts;
    for (const Segment& s : all.value) {
        EXPECT_TRUE(keys.insert({s.Mode, s.Start.UtcNanos()}).second) << s.Start.Rfc3339();
        starts.insert(s.Start.UtcNanos());
    }
    for (std::int64_t start : confirmed)
        EXPECT_TRUE(starts.count(start)) << "a confirmed write is missing: " << start;
}
#endif

}  // namespace
}  // namespace vantrel::history
