// Reading a year of history (about 20,000 segments, some 55 a day) from the database: the
// week the Time table asks for when it opens, and everything, as the export asks for it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "history/store.h"

namespace vantrel::history {
namespace {

constexpr std::int64_t kNs = 1'000'000'000;
constexpr int kDays = 365;
constexpr int kPerDay = 55;

struct Year {
    Year()
        : dir(std::filesystem::temp_directory_path() /
              ("vantrel-bench-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(dir);
        Store store([this] { return Result<std::filesystem::path>{dir, {}}; });
        std::vector<Segment> rows;
        std::int64_t t = 1'700'000'000 * kNs;
        for (int day = 0; day < kDays; ++day) {
            std::int64_t at = t + day * 86400 * kNs + 8 * 3600 * kNs;
            for (int i = 0; i < kPerDay; ++i) {
                const std::int64_t length = (i % 2 ? 5 : 12) * 60 * kNs;
                rows.push_back(Segment{i % 2 ? timer::ModeBreak : timer::ModeFocus,
                                       Instant::FromUtc(at, 3600), Instant::FromUtc(at + length, 3600),
                                       i % 7 == 1, false, false});
                at += length;
            }
        }
        if (Error e = store.Record(rows)) throw std::runtime_error(e.Message());
        last = Instant::FromUtc(t + kDays * 86400 * kNs, 3600);
    }
    ~Year() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    Instant last;
};

Year& year() {
    static Year y;
    return y;
}

// A fresh store each time: the Time table's first open after start is the case that counts.
void BM_HistoryFirstReadOfTheWeek(benchmark::State& state) {
    Year& y = year();
    for (auto _ : state) {
        Store store([&] { return Result<std::filesystem::path>{y.dir, {}}; });
        Result<std::vector<Segment>> week = store.Read(y.last - std::chrono::hours(24 * 7), y.last);
        if (!week.ok() || week.value.size() < 7 * kPerDay - 1) state.SkipWithError("wrong week");
        benchmark::DoNotOptimize(week);
    }
}
BENCHMARK(BM_HistoryFirstReadOfTheWeek)->Unit(benchmark::kMillisecond);

void BM_HistoryReadAllForTheExport(benchmark::State& state) {
    Year& y = year();
    Store store([&] { return Result<std::filesystem::path>{y.dir, {}}; });
    for (auto _ : state) {
        Result<std::vector<Segment>> all = store.ReadAll();
        if (all.value.size() != kDays * kPerDay) state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(all);
    }
}
BENCHMARK(BM_HistoryReadAllForTheExport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel::history
