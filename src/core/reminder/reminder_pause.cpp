#include "core/reminder/reminder_pause.h"

#include <chrono>

namespace vantrel::reminder {

Instant NextLocalMidnight(Instant now) {
    const std::chrono::sys_days tomorrow = std::chrono::sys_days(now.Date()) + std::chrono::days(1);
    // That date's 00:00 on the wall clock of now's zone, as UTC.
    const Duration sinceEpoch = tomorrow.time_since_epoch() - std::chrono::seconds(now.OffsetSeconds());
    return Instant::FromUtc(std::chrono::duration_cast<Duration>(sinceEpoch).count(), now.OffsetSeconds());
}

namespace {

Duration lengthOf(PauseLength length) {
    switch (length) {
        case PauseLength::Minutes30:
            return 30min;
        case PauseLength::Hour1:
            return 1h;
        case PauseLength::Hours2:
            return 2h;
        case PauseLength::UntilTomorrow:
            break;
    }
    return Duration::zero();
}

}  // namespace

ReminderPause StartPause(PauseLength length, Instant now) {
    if (length == PauseLength::UntilTomorrow) return {now, NextLocalMidnight(now), true};
    return {now, now + lengthOf(length), false};
}

ReminderPause PauseAt(const ReminderPause& pause, Instant now) {
    if (!pause.Active()) return {};
    if (now.Before(pause.Since)) {
        if (pause.UntilTomorrow) return {now, NextLocalMidnight(now), true};
        return {now, now + (pause.Until - pause.Since), false};
    }
    if (!now.Before(pause.Until)) return {};
    return pause;
}

}  // namespace vantrel::reminder
