// Idle time where the system only answers when asked (the X server without the SYNC
// extension's IDLETIME counter, Windows): when to ask, and what an answer means. Nothing is
// read while nothing can have changed: until the threshold could first be reached the idle
// time is not read at all, and input while the user types is never seen one press at a time.
#pragma once

#include <cstdint>
#include <functional>

#include "core/error.h"
#include "core/time/instant.h"

namespace vantrel::inactivity {

// How often the idle time is read once it reached the threshold, to see the user return.
inline constexpr Duration kIdleRecheck = 1s;

struct IdlePollState {
    bool idle = false;    // the threshold was reached and no input has been seen since
    Duration lastRead{};  // the idle time read last while idle
};

enum class IdleChange { None, Idle, Active };

struct IdlePollStep {
    IdleChange change = IdleChange::None;
    Duration told{};  // Idle: how long the input has been left alone; Active: how long ago it came
    IdlePollState next;
    Duration readAgainIn{};  // zero: read again at once
};

// One answer: `idle` is the idle time read now, `threshold` (positive) the one watched for.
IdlePollStep StepIdlePoll(IdlePollState state, Duration threshold, Duration idle);

// The idle time Windows tells as two GetTickCount values (milliseconds since boot, which
// wrap every 49.7 days): their difference taken modulo 2^32 stays right across a wrap.
inline Duration IdleFromTicks(std::uint32_t nowTicks, std::uint32_t lastInputTicks) {
    return std::chrono::milliseconds(static_cast<std::uint32_t>(nowTicks - lastInputTicks));
}

// Drives StepIdlePoll for one watch: reads when told to, arms the next wake-up, tells the
// changes. What reads and what wakes are the caller's (a system call and a timer in the
// program, plain functions in tests). A read that fails is logged once and ends the
// watching until the next Watch.
class IdlePoller {
public:
    struct Hooks {
        std::function<Result<Duration>()> readIdle;
        // One wake-up after the duration, replacing any armed before; Wake is to be called then.
        std::function<void(Duration in)> wakeIn;
        // No wake-up at all.
        std::function<void()> stopWaking;
    };
    struct Events {
        std::function<void(Duration idleFor)> idle;
        std::function<void(Duration sinceInput)> active;
    };

    IdlePoller(Hooks hooks, Events events) : hooks(std::move(hooks)), events(std::move(events)) {}

    // Zero stops; any other threshold starts over, with a read on the next wake-up (at once).
    void Watch(Duration after);
    // The wake-up armed came. The event it tells, if any, is its last act: the event's
    // handler may call Watch again or destroy the poller.
    void Wake();

private:
    Hooks hooks;
    Events events;
    Duration threshold{};
    IdlePollState state;
};

}  // namespace vantrel::inactivity
