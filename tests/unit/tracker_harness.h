// A tracker wired to a hand-driven clock, a chosen boot instant and a scratch state
// directory, recording every change report.
#pragma once

#include <memory>
#include <vector>

#include "core/timer/state_file.h"
#include "core/timer/tracker.h"
#include "test_support.h"

namespace vantrel::testing {

// What a tracker needs to keep its state in dir, by the plain file writer, with no boot time
// and no history: the wiring of the session tests.
inline timer::TrackerEnv StateIn(const Clock& clock, const TempDir& dir) {
    return {&clock,
            nullptr,
            [&dir] {
                return Result<std::filesystem::path>{dir.path(), {}};
            },
            PlainWriteFile,
            PlainWriteFile,
            {},
            {}};
}

class TrackerHarness {
public:
    explicit TrackerHarness(const std::string& start, bool followLocalZone = false)
        : clock(At(start), followLocalZone), boot(At("2025-03-07T05:00:00+08:00")) {}

    void Start() {
        tracker.reset();
        tracker = std::make_unique<timer::Tracker>([this](const timer::Snapshot& s) { reports.push_back(s); },
                                                   cfg, env());
    }
    timer::TrackerEnv env() {
        return {&clock,
                [this] {
                    return Result<Instant>{boot, bootError};
                },
                [this] {
                    return Result<std::filesystem::path>{dir.path(), {}};
                },
                [this](const std::filesystem::path& file, std::string_view content) {
                    return writeFile(file, content);
                },
                writeAliveFile,
                [this](const history::Segment& seg) { recorded.push_back(seg); },
                [this](const std::vector<history::Segment>& segs) {
                    removed.insert(removed.end(), segs.begin(), segs.end());
                }};
    }
    void SetTime(const std::string& t) { clock.Set(At(t)); }
    std::filesystem::path StatePath() const { return dir.path() / timer::kStateFileName; }
    std::string StateText() const { return ReadText(StatePath()); }
    timer::Persisted State() const { return timer::DecodePersisted(StateText()).value; }
    void WriteState(const std::string& text) const { WriteText(StatePath(), text); }
    timer::Snapshot Snap() { return tracker->Snapshot(); }
    bool Due() { return timer::ShouldScheduleBreakReminder(clock.Now(), tracker->Snapshot()); }

    TempDir dir;
    FakeClock clock;
    Instant boot;
    Error bootError;
    fsio::FileWriter writeFile = PlainWriteFile;  // swapped by tests that make saves fail
    fsio::FileWriter writeAliveFile;              // unset: the routine save uses writeFile
    config::Config cfg;
    std::vector<timer::Snapshot> reports;
    std::vector<history::Segment> recorded;  // what the tracker handed to the history, in order
    std::vector<history::Segment> removed;   // whose rows it asked the history to remove
    std::unique_ptr<timer::Tracker> tracker;
};

}  // namespace vantrel::testing
