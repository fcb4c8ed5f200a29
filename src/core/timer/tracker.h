// The work/rest tracker: divides the day into Focus and Break segments, keeps the
// day's totals and segment list, runs the stand-up reminder schedule, rolls over at
// local midnight and keeps itself in state.toml across restarts.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/config/config.h"
#include "core/error.h"
#include "core/fsio/files.h"
#include "core/history/segment.h"
#include "core/log/log.h"
#include "core/time/clock.h"
#include "core/timer/snapshot.h"

namespace vantrel::timer {

struct Persisted;

// While the program runs, state.toml is saved this often with the moment last seen alive:
// a crash or a reboot loses at most this much of the running segment.
inline constexpr Duration kAliveSaveEvery = std::chrono::seconds(30);
// How long after an idle Break ended it can still be counted as Focus.
inline constexpr Duration kIdleUndoWindow = std::chrono::minutes(10);

// What the tracker needs from outside: the clock, the system's boot instant, the
// directory of state.toml and the writer that saves it (no saving without either).
// writeAliveFile saves the routine rewrite every kAliveSaveEvery, which changes only the moment last
// seen alive (and a day roll-over): a writer that may leave the new copy to the file
// system's own commit. Every other save, a change the user made or a segment closed, goes
// through writeFile, as does the routine one when writeAliveFile is unset.
struct TrackerEnv {
    const Clock* clock = nullptr;
    std::function<Result<Instant>()> bootTime;
    std::function<Result<std::filesystem::path>()> stateDir;
    fsio::FileWriter writeFile;
    fsio::FileWriter writeAliveFile;
    // Takes each segment as it closes, for the history: called with the tracker's mutex
    // held, from whichever thread closed it, so it may only queue. May be empty.
    std::function<void(const history::Segment&)> segmentClosed;
    // Takes the segments whose history rows must go (by mode and start) when a Break is
    // counted as Focus after all, in order with segmentClosed: called with the tracker's
    // mutex held, so it may only queue. May be empty.
    std::function<void(const std::vector<history::Segment>&)> segmentsRemoved;
};

class Tracker {
public:
    // Runs with the tracker's mutex held: it may only store and post, never call back in.
    using ChangeCallback = std::function<void(const Snapshot&)>;

    // Starts today's Focus segment now, then continues today's saved state, if any.
    Tracker(ChangeCallback onChange, const config::Config& cfg, TrackerEnv env);
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    void StartFocus();
    void StartBreak();
    // A Break that began at `from`, already past (an absence noticed late): the running
    // segment ends there. Never before that segment's start, never after now.
    void StartBreakFrom(Instant from);
    Mode ToggleManual();

    // Time without keyboard or mouse input. In Focus, the running segment ends at lastInput
    // (never before its start, never after now) and an automatic idle Break begins there. In a
    // Break, nothing. A lock or sleep during an idle Break (StartBreakFrom) keeps that one
    // Break, which from then on ends only as an away Break does.
    void StartIdleBreakFrom(Instant lastInput);
    // Input came at `at`: a running idle Break, and no other, ends there (never before its
    // start, never after now) and Focus begins. Returns the Break it ended, which can then be
    // counted as Focus for kIdleUndoWindow.
    std::optional<Segment> EndIdleBreak(Instant at);
    // The idle Break that ended last, offered by the snapshot's IdleBreakUndoUntil, becomes
    // Focus again as if it had never begun: it and the Focus segments either side of it are
    // one running Focus segment with the first one's start and reminder state, in the totals,
    // state.toml and the history. Returns whether there was one to count.
    bool CountLastBreakAsFocus();
    // At a clean quit: saves the day with now as the last moment alive, and hands the
    // running segment to the history up to now, marked as continued, so that its close
    // after the next start replaces it rather than adding to it.
    void KeepAtQuit();
    void Tick(Instant now);
    void UpdateConfig(const config::Config& cfg);
    void MarkFocusTargetAlerted();
    // The user put the reminder off: in a Focus segment that has had its reminder, the next
    // one comes once at now + length (before any repeat that would come sooner), and the
    // repeats follow it. Nothing in a Break, nor before the segment's first reminder.
    void SnoozeReminder(Duration length);
    timer::Snapshot Snapshot();
    // Whether a Tick at t would save state.toml because the program is still alive (every
    // 30 s, and at once after the clock was set back). Leaves the day alone.
    bool AliveSaveDueAt(Instant t);

private:
    enum class Start { Focus, Break, Toggle };
    Mode startSegment(Start kind, std::optional<Instant> from = std::nullopt);

    void flushLocked(Instant now);
    void closeOpenSessionLocked(Instant t);
    void recordLocked(const Segment& e, bool automatic, bool continued) const;
    // The segments of a day file of an earlier day, its running one ended when the program
    // was last seen alive: what a quit that never came (a crash, a power cut) did not record.
    void recordEarlierDay(const Persisted& p) const;
    void resetDayIfNeeded(Instant now);
    void touchLastAliveLocked(Instant now);
    bool aliveSaveDueLocked(Instant t) const;
    void notifyLocked();
    void notify();
    timer::Snapshot snapshotLocked(Instant now);
    // The due time of the next reminder, or zero when none is scheduled.
    Instant scheduledNotifyDueLocked() const;
    void applyFocusTargetChangeLocked(Instant now, Duration oldTarget);
    void silenceStaleFocusTargetAlert(Instant now);

    // state.toml
    void saveStateLocked(bool routine = false);
    Error loadState();
    Error loadStateJSON(const std::filesystem::path& path);
    void applyPersisted(const Persisted& p);
    void healIfRebooted();
    Instant rebootCreditEndLocked(Instant boot) const;
    void dropZeroLengthTailLocked();

    // Idle Breaks (tracker_idle.cpp).
    // The idle Break that ended last, while it may still be counted as Focus.
    struct IdleUndo {
        Instant breakStart;
        Instant breakEnd;
        // The reminder state of the Focus segment the idle Break ended.
        Instant lastNotifyAt;
        Instant segmentMilestoneAt;
    };
    // Until when the offer stands at now; zero when there is none.
    Instant idleUndoUntilLocked(Instant now) const;
    // Whether the running segment is an idle Break.
    bool idleBreakRunningLocked() const;

    TrackerEnv env;

    std::mutex mu;
    config::Config cfg;
    Mode mode = ModeFocus;
    Instant segmentStart;
    Duration focusTotal{};
    Duration breakTotal{};
    std::string day;
    Instant lastNotifyAt;
    Instant segmentMilestoneAt;
    Instant lastAliveAt;
    Instant lastAliveSaved;
    std::vector<Segment> segments;
    // Whether the running segment is a Break the program began by itself (StartBreakFrom).
    bool segmentAutomatic = false;
    // Whether the running segment is a Break begun for want of input, which input ends.
    bool segmentIdle = false;
    // The reminder state of the Focus segment the running idle Break ended.
    Instant idleNotifyAt;
    Instant idleMilestoneAt;
    std::optional<IdleUndo> idleUndo;
    // The in-memory state stays authoritative when a save fails; the failure is logged once.
    log::FailureLatch stateSaves{"saving state.toml"};
    ChangeCallback onChange;
};

}  // namespace vantrel::timer
