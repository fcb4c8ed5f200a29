// The history database: every closed segment of every day, in history.sqlite3 beside
// state.toml. One connection, opened at the first use that needs it; not thread-safe, so
// the program reaches it only through its Keeper's task.
//
// A damaged file is moved aside (history.sqlite3.damaged-<UTC time>) and a new one started:
// the history is worth less than the program going on recording. A file written by a newer
// schema is left alone and reported, never downgraded.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "core/error.h"
#include "core/history/segment.h"

struct sqlite3;

namespace vantrel::history {

inline constexpr int kSchemaVersion = 1;
inline constexpr const char* kHistoryFileName = "history.sqlite3";

class Store {
public:
    // dir: where the database lives; asked at the first open (the configuration directory).
    explicit Store(std::function<Result<std::filesystem::path>()> dir);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Records the segments in one transaction, creating the database if needed. A segment
    // already stored (same mode and start) is left as it is unless it was stored as
    // Continued, in which case this later copy replaces it.
    Error Record(const std::vector<Segment>& segments);
    // The stored segments that overlap [from, to), oldest first. No database yet: none.
    // Removes the rows of these segments (by mode and start) in one transaction: a Break
    // counted as Focus after all. Rows not stored are no error; no database yet: nothing to do.
    Error Remove(const std::vector<Segment>& segments);
    Result<std::vector<Segment>> Read(Instant from, Instant to);
    Result<std::vector<Segment>> ReadAll();
    // Removes the database, its journal files and the damaged databases moved aside with
    // theirs: every recorded day. What cannot be removed is told; the rest goes all the same.
    Error Clear();
    // Closes the connection until the next use: between uses the history holds no memory
    // and no open files (closing folds the journal back into the database).
    void Release() { close(); }

private:
    enum class Open { Create, Existing };
    // Opens the connection when there is none; ok with a null connection when mode is
    // Existing and there is no file yet.
    Error open(Open mode);
    Error openFile(const std::filesystem::path& file);
    Error migrate();
    void close();
    // A query failed: when because the file is damaged, moves it aside so the next open
    // starts afresh. Returns the error to report.
    Error failed(const char* what);
    Result<std::vector<Segment>> select(std::int64_t fromNs, std::int64_t toNs);

    std::function<Result<std::filesystem::path>()> dir;
    std::filesystem::path file;
    sqlite3* db = nullptr;
};

}  // namespace vantrel::history
