// Idle Breaks: time without keyboard or mouse input, and counting one back as Focus.
#include "core/timer/tracker.h"

namespace vantrel::timer {

namespace {

Instant clampTo(Instant t, Instant from, Instant to) {
    if (t.Before(from)) return from;
    if (t.After(to)) return to;
    return t;
}

}  // namespace

bool Tracker::idleBreakRunningLocked() const {
    return segmentIdle && mode == ModeBreak && !segments.empty() && segments.back().End.IsZero();
}

Instant Tracker::idleUndoUntilLocked(Instant now) const {
    // Only while the Focus that followed the idle Break still runs, right after it.
    if (!idleUndo || mode != ModeFocus || segments.size() < 2 || !segments.back().End.IsZero() ||
        !segmentStart.Equal(idleUndo->breakEnd)) {
        return Instant{};
    }
    const Segment& brk = segments[segments.size() - 2];
    if (brk.Mode != ModeBreak || !brk.Start.Equal(idleUndo->breakStart) || !brk.End.Equal(idleUndo->breakEnd))
        return Instant{};
    const Instant until = idleUndo->breakEnd + kIdleUndoWindow;
    return now.Before(until) ? until : Instant{};
}

void Tracker::StartIdleBreakFrom(Instant lastInput) {
    std::lock_guard lock(mu);
    const Instant now = env.clock->Now();
    resetDayIfNeeded(now);
    if (mode != ModeFocus) return;
    const Instant at = lastInput.Before(now) ? clampTo(lastInput, segmentStart, now) : now;
    // Kept for an undo: the Focus segment may become the running one again.
    idleNotifyAt = lastNotifyAt;
    idleMilestoneAt = segmentMilestoneAt;
    flushLocked(at);
    closeOpenSessionLocked(at);
    mode = ModeBreak;
    segmentStart = at;
    segmentAutomatic = segmentIdle = true;
    idleUndo.reset();
    // As any Break, this one leaves the reminder state alone; the Focus after it clears it.
    segments.push_back(Segment{ModeBreak, at, Instant{}});
    lastAliveAt = now;
    saveStateLocked();
    notifyLocked();
}

std::optional<Segment> Tracker::EndIdleBreak(Instant at) {
    std::lock_guard lock(mu);
    const Instant now = env.clock->Now();
    resetDayIfNeeded(now);
    if (!idleBreakRunningLocked()) return std::nullopt;
    at = clampTo(at, segmentStart, now);
    flushLocked(at);
    closeOpenSessionLocked(at);
    Segment ended = segments.back();
    ended.Automatic = true;
    idleUndo = IdleUndo{ended.Start, ended.End, idleNotifyAt, idleMilestoneAt};
    mode = ModeFocus;
    segmentStart = at;
    segmentAutomatic = segmentIdle = false;
    lastNotifyAt = segmentMilestoneAt = Instant{};
    segments.push_back(Segment{ModeFocus, at, Instant{}});
    lastAliveAt = now;
    saveStateLocked();
    notifyLocked();
    return ended;
}

bool Tracker::CountLastBreakAsFocus() {
    std::lock_guard lock(mu);
    const Instant now = env.clock->Now();
    resetDayIfNeeded(now);
    if (idleUndoUntilLocked(now).IsZero()) {
        idleUndo.reset();
        return false;
    }
    const IdleUndo undo = *idleUndo;
    idleUndo.reset();

    // [..., earlier Focus?, idle Break, running Focus] becomes [..., running Focus].
    std::size_t first = segments.size() - 2;  // the Break
    if (first > 0) {
        const Segment& before = segments[first - 1];
        if (before.Mode == ModeFocus && before.End.Equal(undo.breakStart)) --first;
    }
    std::vector<history::Segment> gone;
    for (std::size_t i = first; i + 1 < segments.size(); ++i) {
        const Segment& e = segments[i];
        (e.Mode == ModeFocus ? focusTotal : breakTotal) -= e.Length();
        gone.push_back(e);
    }
    // A quit during the running Focus left a row for it, continued: it goes too.
    gone.push_back(segments.back());
    focusTotal = NonNegative(focusTotal);
    breakTotal = NonNegative(breakTotal);

    const Instant start = segments[first].Start;
    segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(first), segments.end() - 1);
    segments.back().Start = start;
    segmentStart = start;
    segmentAutomatic = false;

    // The merged segment goes on with the reminder state of the Focus the idle Break ended,
    // unless the Focus after it has had a reminder since: the schedule goes on from that one
    // rather than giving it again.
    if (lastNotifyAt.IsZero()) {
        lastNotifyAt = undo.lastNotifyAt;
        segmentMilestoneAt = undo.segmentMilestoneAt;
    }

    lastAliveAt = now;
    saveStateLocked();
    if (env.segmentsRemoved) env.segmentsRemoved(gone);
    notifyLocked();
    return true;
}

}  // namespace vantrel::timer
