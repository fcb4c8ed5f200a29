#include "core/timer/tracker.h"

#include "core/config/options.h"
#include "core/history/days.h"
#include "core/log/log.h"
#include "core/timer/focus_progress.h"

namespace vantrel::timer {

bool ShouldScheduleBreakReminder(Instant now, const timer::Snapshot& s) {
    if (!HasFocusTarget(s.Mode, s.FocusTarget) || s.RepeatNotify <= Duration::zero()) return false;
    if (!s.SegmentMilestoneAt.IsZero()) return !now.Before(s.SegmentMilestoneAt);
    // The first reminder comes at the target, each later one a repeat interval after the last.
    if (s.LastNotifyAt.IsZero()) {
        return !s.SegmentSince.IsZero() && FocusTargetReached(s.Mode, s.FocusTarget, SegmentElapsed(now, s));
    }
    return NonNegative(now - s.LastNotifyAt) >= s.RepeatNotify;
}

Tracker::Tracker(ChangeCallback onChangeFn, const config::Config& config, TrackerEnv environment)
    : env(std::move(environment)), cfg(config), onChange(std::move(onChangeFn)) {
    std::unique_lock lock(mu);
    resetDayIfNeeded(env.clock->Now());  // day is empty, so this always starts a fresh day
    segmentStart = env.clock->Now();
    lock.unlock();

    // A damaged or foreign file leaves the fresh day in place, to be overwritten by the next save.
    if (Error e = loadState())
        log::Write("today's state not restored, the day starts afresh: " + e.Message());

    lock.lock();
    silenceStaleFocusTargetAlert(env.clock->Now());
}

void Tracker::flushLocked(Instant now) {
    Duration elapsed = NonNegative(now - segmentStart);
    if (mode == ModeFocus) {
        focusTotal += elapsed;
    } else if (mode == ModeBreak) {
        breakTotal += elapsed;
    }
}

void Tracker::closeOpenSessionLocked(Instant t) {
    if (segments.empty() || !segments.back().End.IsZero()) return;
    segments.back().End = t;
    recordLocked(segments.back(), segmentAutomatic, false);
}

void Tracker::recordLocked(const Segment& e, bool automatic, bool continued) const {
    // A segment without length shares its key with the one that follows at the same instant.
    if (!env.segmentClosed || e.Start.IsZero() || !e.End.After(e.Start)) return;
    env.segmentClosed(history::Segment{e.Mode, e.Start, e.End, automatic && e.Mode == ModeBreak, continued});
}

void Tracker::KeepAtQuit() {
    std::lock_guard lock(mu);
    const Instant now = env.clock->Now();
    resetDayIfNeeded(now);
    // A reboot before the next start then credits the running segment up to this moment,
    // not to the last alive save, up to 30 s before.
    lastAliveAt = lastAliveSaved = now;
    saveStateLocked();
    if (!segments.empty() && segments.back().End.IsZero()) {
        Segment running = segments.back();
        running.End = now;
        recordLocked(running, segmentAutomatic, true);
    }
}

void Tracker::resetDayIfNeeded(Instant now) {
    std::string today = now.DateText();
    if (today == day) return;
    // A user away without input is still away after midnight: the new day begins with the
    // same kind of Break, from its first instant, instead of Focus.
    const bool idle = !day.empty() && idleBreakRunningLocked();
    Instant at = now;
    if (idle) {
        at = history::DayStart(history::DateOf(now, *env.clock), *env.clock);
        if (at.Before(segmentStart)) at = segmentStart;
        if (at.After(now)) at = now;
    }
    // The day that ends keeps its running segment in the history, up to this moment, and
    // hands its other segments over again: one whose write a crash cut short is kept now
    // (the history keeps each segment once).
    if (!day.empty()) {
        closeOpenSessionLocked(at);
        for (std::size_t i = 0; i + 1 < segments.size(); ++i)
            recordLocked(segments[i], false, false);
    }
    day = today;
    focusTotal = breakTotal = Duration::zero();
    mode = idle ? ModeBreak : ModeFocus;
    segmentStart = at;
    lastNotifyAt = segmentMilestoneAt = Instant{};
    idleNotifyAt = idleMilestoneAt = Instant{};
    segments.assign(1, Segment{mode, at, Instant{}});
    segmentAutomatic = segmentIdle = idle;
    idleUndo.reset();
}

bool Tracker::aliveSaveDueLocked(Instant t) const {
    // A clock set back also saves: otherwise nothing would be saved until the clock passed
    // the old save time again, and a reboot meanwhile would heal from a stale moment.
    const Duration sinceSave = t - lastAliveSaved;
    return lastAliveSaved.IsZero() || sinceSave < Duration::zero() || sinceSave >= kAliveSaveEvery;
}

bool Tracker::AliveSaveDueAt(Instant t) {
    std::lock_guard lock(mu);
    return aliveSaveDueLocked(t);
}

void Tracker::touchLastAliveLocked(Instant now) {
    lastAliveAt = now;
    if (!aliveSaveDueLocked(now)) return;
    lastAliveSaved = now;
    saveStateLocked(/*routine=*/true);
}

timer::Snapshot Tracker::snapshotLocked(Instant now) {
    resetDayIfNeeded(now);
    timer::Snapshot s;
    s.Mode = mode;
    s.FocusTotal = focusTotal;
    s.BreakTotal = breakTotal;
    s.FocusTarget = cfg.FocusTarget;
    s.RepeatNotify = cfg.RepeatNotify;
    s.SegmentSince = segmentStart;
    s.LastNotifyAt = lastNotifyAt;
    s.SegmentMilestoneAt = segmentMilestoneAt;
    s.IdleBreakUndoUntil = idleUndoUntilLocked(now);
    s.Segments = segments;
    return s;
}

void Tracker::notifyLocked() {
    if (onChange) onChange(snapshotLocked(env.clock->Now()));
}

void Tracker::notify() {
    std::lock_guard lock(mu);
    notifyLocked();
}

timer::Snapshot Tracker::Snapshot() {
    std::lock_guard lock(mu);
    return snapshotLocked(env.clock->Now());
}

Mode Tracker::startSegment(Start kind, std::optional<Instant> from) {
    std::lock_guard lock(mu);
    const Instant now = env.clock->Now();
    // A lock or sleep during an idle Break: the user has been away since the last input,
    // so that Break goes on, from its own start; input at the lock screen no longer ends it.
    if (kind == Start::Break && from && idleBreakRunningLocked()) {
        resetDayIfNeeded(now);  // an idle Break goes on into the new day
        if (idleBreakRunningLocked()) {
            segmentIdle = false;
            lastAliveAt = now;
            saveStateLocked();
            notifyLocked();
            return mode;
        }
    }
    // An absence that began before the day turned (asleep over midnight): the day that
    // ended keeps it in the history, from where it began, before the day is closed.
    if (from && !day.empty() && now.DateText() != day && from->After(segmentStart) && from->Before(now) &&
        !segments.empty() && segments.back().End.IsZero()) {
        closeOpenSessionLocked(*from);
        segments.push_back(Segment{ModeBreak, *from, Instant{}});
        segmentAutomatic = true;
    }
    // A day that ended meanwhile is closed first, so the new segment belongs to today.
    resetDayIfNeeded(now);
    Instant at = now;
    if (from && from->Before(now)) at = from->Before(segmentStart) ? segmentStart : *from;
    flushLocked(at);
    closeOpenSessionLocked(at);
    Mode previous = mode;
    switch (kind) {
        case Start::Focus:
            mode = ModeFocus;
            break;
        case Start::Break:
            mode = ModeBreak;
            break;
        case Start::Toggle:
            mode = mode == ModeBreak ? ModeFocus : ModeBreak;
            break;
    }
    segmentStart = at;
    segmentAutomatic = kind == Start::Break && from.has_value();
    // A Break the user asked for is never ended by input, and any switch ends the offer to
    // count the last idle Break as Focus.
    segmentIdle = false;
    idleUndo.reset();
    // A Break leaves the reminder state alone: it is ignored while resting and cleared when Focus starts.
    if (kind == Start::Focus || (kind == Start::Toggle && previous == ModeBreak)) {
        lastNotifyAt = segmentMilestoneAt = Instant{};
    }
    segments.push_back(Segment{mode, at, Instant{}});
    lastAliveAt = now;
    saveStateLocked();
    notifyLocked();
    return mode;
}

void Tracker::StartFocus() {
    startSegment(Start::Focus);
}
void Tracker::StartBreak() {
    startSegment(Start::Break);
}
void Tracker::StartBreakFrom(Instant from) {
    startSegment(Start::Break, from);
}
Mode Tracker::ToggleManual() {
    return startSegment(Start::Toggle);
}

void Tracker::Tick(Instant now) {
    std::lock_guard lock(mu);
    resetDayIfNeeded(now);
    touchLastAliveLocked(now);
    notifyLocked();
}

void Tracker::silenceStaleFocusTargetAlert(Instant now) {
    if (!lastNotifyAt.IsZero()) return;
    if (FocusTargetReached(mode, cfg.FocusTarget, NonNegative(now - segmentStart)))
        lastNotifyAt = segmentStart + cfg.FocusTarget;
}

Instant Tracker::scheduledNotifyDueLocked() const {
    if (!segmentMilestoneAt.IsZero()) return segmentMilestoneAt;
    if (!lastNotifyAt.IsZero()) {
        return cfg.RepeatNotify > Duration::zero() ? lastNotifyAt + cfg.RepeatNotify : Instant{};
    }
    if (cfg.FocusTarget > Duration::zero() && !segmentStart.IsZero()) return segmentStart + cfg.FocusTarget;
    return Instant{};
}

void Tracker::MarkFocusTargetAlerted() {
    std::lock_guard lock(mu);
    Instant now = env.clock->Now();
    Instant due = scheduledNotifyDueLocked();
    if (due.IsZero()) due = now;
    Duration interval = cfg.RepeatNotify;
    if (interval > Duration::zero() && !(due + interval).After(now)) {
        // Reminders missed while none could be delivered are skipped; the series keeps its alignment.
        // Whole steps at once, so that a due time far behind (clock set forward) costs nothing.
        due = due + interval * ((now - due) / interval);
    }
    lastNotifyAt = due;
    segmentMilestoneAt = Instant{};
    lastAliveAt = now;
    saveStateLocked();
}

void Tracker::SnoozeReminder(Duration length) {
    {
        std::lock_guard lock(mu);
        const Instant now = env.clock->Now();
        resetDayIfNeeded(now);
        // A snooze from a reminder of an earlier segment (a notification clicked late) must
        // not bring the first reminder of this one forward.
        if (mode != ModeFocus || lastNotifyAt.IsZero() || length <= Duration::zero()) return;
        // The re-armed due time comes before the repeat rule, and MarkFocusTargetAlerted
        // counts the following repeats from it.
        segmentMilestoneAt = now + length;
        lastAliveAt = now;
        saveStateLocked();
    }
    notify();
}

void Tracker::UpdateConfig(const config::Config& next) {
    {
        std::lock_guard lock(mu);
        Instant now = env.clock->Now();
        Duration oldTarget = cfg.FocusTarget;
        bool targetChanged = false, intervalChanged = false;
        if (mode == ModeFocus) {
            targetChanged = !config::SameWholeMinutes(oldTarget, next.FocusTarget);
            intervalChanged = !config::SameWholeMinutes(cfg.RepeatNotify, next.RepeatNotify);
        }
        cfg = next;
        // The saves below record this moment as alive, as every save made between two
        // ticks does, not the last tick's.
        if (targetChanged || intervalChanged) lastAliveAt = now;
        if (targetChanged) {
            applyFocusTargetChangeLocked(now, oldTarget);
            saveStateLocked();
        } else if (intervalChanged) {
            if (!lastNotifyAt.IsZero()) lastNotifyAt = now;
            saveStateLocked();
        }
    }
    notify();
}

void Tracker::applyFocusTargetChangeLocked(Instant now, Duration oldTarget) {
    bool noneDelivered = lastNotifyAt.IsZero();
    segmentMilestoneAt = Instant{};
    Duration newTarget = cfg.FocusTarget;
    bool notLengthened = NonNegative(oldTarget) / 1min >= NonNegative(newTarget) / 1min;
    if (notLengthened || noneDelivered) {
        if (noneDelivered && NonNegative(now - segmentStart) >= newTarget) lastNotifyAt = now;
        return;
    }
    segmentMilestoneAt = segmentStart + newTarget;
}

}  // namespace vantrel::timer
