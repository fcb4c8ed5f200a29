// The tracker's side of state.toml: saving after each change, loading today's state
// at start-up, and closing a segment that a system restart interrupted.
#include "core/config/duration_text.h"
#include "core/fsio/files.h"
#include "core/timer/state_file.h"
#include "core/timer/tracker.h"

namespace vantrel::timer {

namespace fs = std::filesystem;

namespace {

// The longest local day: the one on which the clocks go back an hour.
constexpr Duration kLongestDay = 25h;

// A day's total as saved. One below zero or longer than any day is damage, not time, and
// would overflow once the running segment is added to it: it counts as unparsable.
Duration dayTotal(const std::string& text) {
    std::optional<Duration> d = config::ParseDuration(text);
    if (!d || *d < Duration::zero() || *d > kLongestDay) return Duration::zero();
    return *d;
}

}  // namespace

void Tracker::saveStateLocked(bool routine) {
    if (!env.stateDir || !env.writeFile) return;
    Result<fs::path> dir = env.stateDir();
    if (!dir.ok()) {
        stateSaves.Report(dir.error);
        return;
    }

    Persisted p;
    p.day = day;
    p.mode = mode;
    p.work_total = config::FormatDuration(focusTotal);
    p.rest_total = config::FormatDuration(breakTotal);
    p.alerted = false;
    p.last_notify_at = instantText(lastNotifyAt);
    p.segment_milestone_at = instantText(segmentMilestoneAt);
    p.segment_start = segmentStart.Rfc3339();
    p.last_alive_at = instantText(lastAliveAt);
    p.idle_break = idleBreakRunningLocked();
    for (const Segment& e : segments)
        p.segments.push_back(segmentToPersisted(e));
    const fsio::FileWriter& write = routine && env.writeAliveFile ? env.writeAliveFile : env.writeFile;
    stateSaves.Report(write(dir.value / kStateFileName, EncodePersisted(p)));
}

Error Tracker::loadState() {
    if (!env.stateDir) return {};
    Result<fs::path> dir = env.stateDir();
    if (!dir.ok()) return dir.error;
    Result<std::string> file = fsio::ReadFile(dir.value / kStateFileName);
    if (file.error.Code() == ErrorCode::NotFound) return loadStateJSON(dir.value / kLegacyStateFileName);
    if (file.error) return file.error;
    Result<Persisted> p = DecodePersisted(file.value);
    if (!p.ok()) return p.error;
    applyPersisted(p.value);
    healIfRebooted();
    return {};
}

Error Tracker::loadStateJSON(const fs::path& path) {
    Result<std::string> file = fsio::ReadFile(path);
    if (file.error.Code() == ErrorCode::NotFound) return {};
    if (file.error) return file.error;
    if (!DecodeLegacyState(file.value)) return {};
    // The legacy record has no segment list, so none of it is restored; the fresh day
    // is written so that state.toml takes over from now on.
    healIfRebooted();
    std::lock_guard lock(mu);
    saveStateLocked();
    return {};
}

void Tracker::applyPersisted(const Persisted& p) {
    Instant now = env.clock->Now();
    if (p.day != now.DateText()) recordEarlierDay(p);
    if (p.day != now.DateText() || p.segments.empty()) return;

    Duration work = dayTotal(p.work_total);
    Duration rest = dayTotal(p.rest_total);
    Instant start = now;
    if (!p.segment_start.empty()) start = Instant::ParseRfc3339(p.segment_start).value_or(now);

    std::lock_guard lock(mu);
    day = p.day;
    focusTotal = work;
    breakTotal = rest;
    mode = p.mode == 1 ? ModeBreak : ModeFocus;
    segmentStart = start;

    lastNotifyAt = Instant{};
    if (!p.last_notify_at.empty()) {
        lastNotifyAt = Instant::ParseRfc3339(p.last_notify_at).value_or(Instant{});
    } else if (p.alerted) {
        lastNotifyAt = segmentStart + cfg.FocusTarget;
    }
    segmentMilestoneAt = Instant{};
    if (!p.segment_milestone_at.empty()) {
        segmentMilestoneAt = Instant::ParseRfc3339(p.segment_milestone_at).value_or(Instant{});
    }

    segments.clear();
    for (const PersistedSegment& ps : p.segments) {
        if (std::optional<Segment> e = segmentFromPersisted(ps)) segments.push_back(*e);
    }
    if (segments.empty()) {
        segments.push_back(Segment{mode, segmentStart, Instant{}});
    } else {
        const Segment& last = segments.back();
        if (last.End.IsZero() && !last.Start.IsZero() && !last.Start.Equal(segmentStart)) {
            segmentStart = last.Start;
        }
    }

    if (segmentStart.After(now)) segmentStart = now;  // the clock was set back
    if (!lastNotifyAt.IsZero() && lastNotifyAt.Before(segmentStart)) lastNotifyAt = Instant{};
    if (!segmentMilestoneAt.IsZero() && segmentMilestoneAt.Before(segmentStart))
        segmentMilestoneAt = Instant{};

    // An idle Break goes on being ended by input after a restart (and is recorded as begun by
    // the program); the offer to count an earlier one as Focus is not kept.
    segmentIdle = segmentAutomatic = p.idle_break && mode == ModeBreak && segments.back().End.IsZero();

    lastAliveAt = Instant{};
    if (!p.last_alive_at.empty()) lastAliveAt = Instant::ParseRfc3339(p.last_alive_at).value_or(Instant{});
    // lastAliveSaved stays unset, so the first tick saves at once.
}

void Tracker::recordEarlierDay(const Persisted& p) const {
    if (!env.segmentClosed || p.day.empty()) return;
    const std::optional<Instant> alive =
        p.last_alive_at.empty() ? std::nullopt : Instant::ParseRfc3339(p.last_alive_at);
    for (const PersistedSegment& ps : p.segments) {
        std::optional<Segment> e = segmentFromPersisted(ps);
        if (!e) continue;
        if (e->End.IsZero()) {
            if (!alive) continue;
            e->End = *alive;
        }
        recordLocked(*e, false, false);
    }
}

Instant Tracker::rebootCreditEndLocked(Instant boot) const {
    if (!lastAliveAt.IsZero() && !lastAliveAt.Before(segmentStart) && lastAliveAt.Before(boot))
        return lastAliveAt;
    return segmentStart;
}

void Tracker::dropZeroLengthTailLocked() {
    if (segments.empty()) return;
    const Segment& last = segments.back();
    if (!last.End.IsZero() && !last.End.After(last.Start)) segments.pop_back();
}

void Tracker::healIfRebooted() {
    if (!env.bootTime) return;
    Result<Instant> boot = env.bootTime();
    if (!boot.ok() || boot.value.IsZero()) return;

    std::lock_guard lock(mu);
    if (!segmentStart.Before(boot.value)) return;  // the running segment began after the last system start
    Instant now = env.clock->Now();
    Instant creditEnd = rebootCreditEndLocked(boot.value);
    flushLocked(creditEnd);
    closeOpenSessionLocked(creditEnd);
    dropZeroLengthTailLocked();
    closeOpenSessionLocked(now);

    mode = ModeFocus;
    segmentStart = now;
    lastNotifyAt = segmentMilestoneAt = Instant{};
    segmentAutomatic = segmentIdle = false;
    segments.push_back(Segment{ModeFocus, now, Instant{}});
    lastAliveAt = lastAliveSaved = now;
    saveStateLocked();
}

}  // namespace vantrel::timer
