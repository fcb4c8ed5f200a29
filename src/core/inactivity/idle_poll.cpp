#include "core/inactivity/idle_poll.h"

#include <algorithm>

#include "core/log/log.h"

namespace vantrel::inactivity {

IdlePollStep StepIdlePoll(IdlePollState state, Duration threshold, Duration idle) {
    idle = NonNegative(idle);
    IdlePollStep step;
    if (state.idle) {
        // Without input the idle time grows by the time between reads, so a smaller one means
        // input came. Below the time between reads counts too, for thresholds shorter than
        // that (the first read after Idle would otherwise miss input since the last one).
        if (idle < std::max(state.lastRead, kIdleRecheck)) {
            step.change = IdleChange::Active;
            step.told = idle;
            step.next = {};
            // Left alone again for the whole threshold since: only after a long gap between
            // reads (a system that slept), and the next read says Idle.
            step.readAgainIn = NonNegative(threshold - idle);
            return step;
        }
        step.next = {true, idle};
        step.readAgainIn = kIdleRecheck;
        return step;
    }
    if (idle >= threshold) {
        step.change = IdleChange::Idle;
        step.told = idle;
        step.next = {true, idle};
        step.readAgainIn = kIdleRecheck;
        return step;
    }
    // Input may still come before then; if none does, the threshold is reached exactly then.
    step.readAgainIn = threshold - idle;
    return step;
}

void IdlePoller::Watch(Duration after) {
    threshold = NonNegative(after);
    state = {};
    if (threshold == Duration::zero()) {
        hooks.stopWaking();
        return;
    }
    hooks.wakeIn(Duration::zero());
}

void IdlePoller::Wake() {
    if (threshold == Duration::zero()) return;
    const Result<Duration> idle = hooks.readIdle();
    if (!idle.ok()) {
        log::Write("idle time cannot be read, so no natural breaks until the setting changes: " +
                   idle.error.Message());
        threshold = Duration::zero();
        hooks.stopWaking();
        return;
    }
    const IdlePollStep step = StepIdlePoll(state, threshold, idle.value);
    state = step.next;
    hooks.wakeIn(step.readAgainIn);
    switch (step.change) {
        case IdleChange::Idle:
            if (events.idle) events.idle(step.told);
            break;
        case IdleChange::Active:
            if (events.active) events.active(step.told);
            break;
        case IdleChange::None:
            break;
    }
}

}  // namespace vantrel::inactivity
