// Reads back a file the program wrote, with the program's own decoders, for the fault
// scripts:
//   saved_file_check state FILE    state.toml decodes, every instant and total in it parses,
//                                  no total is negative, the segments are in start order,
//                                  none ends before it starts and only the last one is open;
//                                  prints "day=D mode=M work=NS rest=NS segments=N"
//   saved_file_check state-any-order FILE
//                                  the same without the order of the segments: a clock set
//                                  back ends the running segment before its start
//   saved_file_check config FILE   config.toml is exactly what the program writes for the
//                                  values it reads from it, so reading it back changes nothing
//   saved_file_check history FILE  history.sqlite3 passes SQLite's integrity check, reads
//                                  back, holds no segment twice and none that ends before it
//                                  starts; prints "segments=N"
//   saved_file_check history-csv FILE
//                                  the same, then prints the history as the export writes it
// Exits 0 when the file holds, 1 with the reason on standard error when it does not, 2 when
// it cannot be read.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "core/config/config_file.h"
#include "core/config/duration_text.h"
#include "core/fsio/files.h"
#include "core/history/csv.h"
#include "core/timer/state_file.h"
#include "history/store.h"

namespace {

using namespace vantrel;

int fail(const std::string& why) {
    std::fprintf(stderr, "saved_file_check: %s\n", why.c_str());
    return 1;
}

std::optional<Instant> instantOrEmpty(const std::string& text, bool& ok) {
    if (text.empty()) return Instant{};
    std::optional<Instant> t = Instant::ParseRfc3339(text);
    if (!t) ok = false;
    return t;
}

int checkState(const std::string& content, bool ordered) {
    Result<timer::Persisted> decoded = timer::DecodePersisted(content);
    if (!decoded.ok()) return fail("state does not decode: " + decoded.error.Message());
    const timer::Persisted& p = decoded.value;
    std::optional<Duration> work = config::ParseDuration(p.work_total);
    std::optional<Duration> rest = config::ParseDuration(p.rest_total);
    if (!work || !rest)
        return fail("a total is not a duration: '" + p.work_total + "', '" + p.rest_total + "'");
    if (*work < Duration::zero() || *rest < Duration::zero()) return fail("a total is negative");
    if (p.mode != 0 && p.mode != 1) return fail("mode " + std::to_string(p.mode));
    bool ok = true;
    for (const std::string* t :
         {&p.last_notify_at, &p.segment_milestone_at, &p.segment_start, &p.last_alive_at})
        instantOrEmpty(*t, ok);
    if (!ok) return fail("an instant does not parse");
    if (p.segments.empty()) return fail("no segments");

    Instant previousStart;
    for (std::size_t i = 0; i < p.segments.size(); ++i) {
        std::optional<timer::Segment> e = timer::segmentFromPersisted(p.segments[i]);
        const std::string where = "segment " + std::to_string(i + 1) + " ";
        if (!e) return fail(where + "does not parse");
        if (ordered && e->Start.Before(previousStart)) return fail(where + "starts before the one before it");
        const bool last = i + 1 == p.segments.size();
        if (e->End.IsZero() && !last) return fail(where + "is open but not the last");
        if (ordered && !e->End.IsZero() && e->End.Before(e->Start))
            return fail(where + "ends before it starts");
        previousStart = e->Start;
    }
    std::printf("day=%s mode=%lld work=%lld rest=%lld segments=%zu\n", p.day.c_str(),
                static_cast<long long>(p.mode), static_cast<long long>(work->count()),
                static_cast<long long>(rest->count()), p.segments.size());
    return 0;
}

int checkConfig(const std::string& content) {
    config::Config cfg = config::Decode(content);
    config::Finalize(cfg);
    if (config::Encode(cfg) != content) return fail("config reads back as other values than it holds");
    return 0;
}

int checkHistory(const std::filesystem::path& file, bool csv) {
    sqlite3* db = nullptr;
    std::string integrity;
    if (sqlite3_open_v2(fsio::PathText(file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    const std::string opened = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    if (integrity != "ok") return fail("history integrity: " + (integrity.empty() ? opened : integrity));

    history::Store store([dir = file.parent_path()] { return Result<std::filesystem::path>{dir, {}}; });
    Result<std::vector<history::Segment>> all = store.ReadAll();
    if (!all.ok()) return fail("history does not read back: " + all.error.Message());
    std::set<std::pair<int, std::int64_t>> keys;
    for (const history::Segment& s : all.value) {
        if (!keys.insert({s.Mode, s.Start.UtcNanos()}).second) return fail("twice: " + s.Start.Rfc3339());
        if (s.End.Before(s.Start)) return fail("ends before it starts: " + s.Start.Rfc3339());
    }
    if (csv) {
        std::fputs(history::ToCsv(all.value).c_str(), stdout);
    } else {
        std::printf("segments=%zu\n", all.value.size());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: saved_file_check state|state-any-order|config|history|history-csv FILE\n");
        return 2;
    }
    const std::string_view kind = argv[1];
    if (kind == "history" || kind == "history-csv") {
        if (!std::filesystem::is_regular_file(argv[2])) {
            std::fprintf(stderr, "saved_file_check: no history at %s\n", argv[2]);
            return 2;
        }
        return checkHistory(argv[2], kind == "history-csv");
    }
    Result<std::string> file = fsio::ReadFile(argv[2]);
    if (!file.ok()) {
        std::fprintf(stderr, "saved_file_check: %s\n", file.error.Message().c_str());
        return 2;
    }
    if (kind == "state") return checkState(file.value, true);
    if (kind == "state-any-order") return checkState(file.value, false);
    if (kind == "config") return checkConfig(file.value);
    std::fprintf(stderr, "saved_file_check: unknown kind %s\n", argv[1]);
    return 2;
}
