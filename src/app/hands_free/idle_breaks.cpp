#include "app/hands_free/idle_breaks.h"

#include "core/debug/debug.h"
#include "core/log/lines.h"
#include "core/log/log.h"
#include "core/time/instant.h"
#include "platform/qt/idle_watch.h"

namespace vantrel::hands_free {

IdleBreaks::IdleBreaks(IdleBreaksOptions options) : opts(std::move(options)) {
    platform::IdleEvents events;
    events.Idle = [this](Duration idleFor) { idle(idleFor); };
    events.Active = [this](Duration sinceInput) { active(sinceInput); };
    Result<std::unique_ptr<platform::IdleWatch>> made = platform::MakeIdleWatch(std::move(events));
    if (made.ok()) {
        watch = std::move(made.value);
    } else {
        unavailable = made.error.Message();
        log::Write("idle time: " + unavailable);
    }
}

IdleBreaks::~IdleBreaks() = default;

void IdleBreaks::ApplyConfig() {
    if (!watch) return;
    const Duration after = opts.Session->Config().Away.IdleAfter;
    if (after == watching) return;
    watching = after;
    watch->Watch(after);
}

void IdleBreaks::Stop() {
    if (watch) watch->Watch(Duration::zero());
    watch.reset();
}

void IdleBreaks::idle(Duration idleFor) {
    if (opts.Quitting && opts.Quitting()) return;
    session::Session& sess = *opts.Session;
    const Instant lastInput = opts.Clock->Now() - idleFor;
    const bool wasFocus = sess.Tracker().Snapshot().Mode == timer::ModeFocus;
    sess.StartIdleBreakFrom(lastInput);
    const timer::Snapshot s = sess.Tracker().Snapshot();
    if (!wasFocus || s.Mode != timer::ModeBreak) return;
    if (debug::Enabled()) log::Write(std::string(log::lines::kIdleBreakBegan) + s.SegmentSince.Rfc3339());
    if (opts.Began) opts.Began();
}

void IdleBreaks::active(Duration sinceInput) {
    if (opts.Quitting && opts.Quitting()) return;
    const std::optional<timer::Segment> ended = opts.Session->EndIdleBreak(opts.Clock->Now() - sinceInput);
    if (!ended) return;
    if (debug::Enabled()) {
        log::Write(std::string(log::lines::kIdleBreakEnded) +
                   std::to_string(std::chrono::duration_cast<std::chrono::seconds>(ended->Length()).count()));
    }
    if (opts.Ended) opts.Ended(*ended);
}

}  // namespace vantrel::hands_free
