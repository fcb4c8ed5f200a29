// The program steps only when something can change. Proof that nobody can tell: a whole
// simulated day runs twice over the same events, once stepping at every tick of a
// one-second ticker, once only at the ticks the schedule chooses, and everything a user
// or a file sees must be the same: each tray frame drawn, each tooltip, each reminder,
// each state.toml written.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/i18n/mode_labels.h"
#include "core/icon/tray_icon.h"
#include "core/icon/tray_ring_cache.h"
#include "core/reminder/reminder_pause.h"
#include "core/session/step_schedule.h"
#include "core/session/tick_step.h"
#include "core/timer/format.h"
#include "test_support.h"

namespace vantrel::session {
namespace {

using testing::At;
using Seconds = std::chrono::duration<double>;

constexpr int kTraySize = 32;

// Something the user or the system does, at a moment given as seconds since the start
// (off the ticker's grid, as real events are).
struct Event {
    double at;
    enum Kind {
        Toggle,
        SetTarget,
        SetRepeat,
        ClockBy,
        SettingsShown,
        SettingsHidden,
        Pause2h,
        Snooze,
        BusyFrom,  // the watch reports a full-screen app, then its end
        BusyTo,
    } kind;
    Duration value{};
};

// What the desk shows and the disk keeps, as a user or a reader of the files sees it.
struct Seen {
    std::vector<std::pair<std::int64_t, std::size_t>> frames;  // when drawn, a digest of the pixels
    std::vector<std::string> tooltips;                         // at every tick
    std::vector<std::string> reminders;                        // when handed on
    std::vector<std::pair<std::string, std::string>> saves;    // when written, what
    std::vector<Duration> saveGaps;                            // monotonic, between saves
    std::vector<int> steps;                                    // the ticks stepped at
};

class Day {
public:
    explicit Day(bool scheduled)
        : scheduled(scheduled),
          clock(At("2025-03-07T07:59:30.300+08:00")),
          sess([this](const timer::Snapshot&) { deskDirty = true; }, config::Default(), env()) {
        hooks.Busy = [this] { return busy; };
        // As the application does, a change of the session refreshes the desk.
        sess.hooks.OnChange = [this](ChangeKind) { deskDirty = true; };
        hooks.DeliverAuto = [this](bool) {
            // The second reminder is declined once (a prompt still closing), so it goes out a
            // tick late.
            if (++attempts == 2) return false;
            seen.reminders.push_back(clock.Now().Rfc3339());
            return true;
        };
        refreshDesk();
    }

    // Runs the day up to `seconds` after the start, tick by tick of the grid.
    Seen Run(std::vector<Event> events, int seconds) {
        std::size_t next = 0;
        int stepTick = 1;
        for (int tick = 1; tick <= seconds; ++tick) {
            while (next < events.size() && events[next].at < tick) {
                advanceTo(Duration(static_cast<Duration::rep>(events[next].at * 1e9)));
                apply(events[next++]);
                refreshDesk();
                // Every change re-arms, counting from the tick ahead.
                stepTick = tick + ticksAfter(tick);
            }
            advanceTo(tick * kStepGrid);
            if (!scheduled || tick == stepTick) {
                TickStep(sess, clock.Now(), stop.get_token(), hooks);
                seen.steps.push_back(tick);
                refreshDesk();
                stepTick = tick + 1 + ticksAfter(tick + 1);
            }
            seen.tooltips.push_back(tooltip());
        }
        return seen;
    }

private:
    SessionEnv env() {
        SessionEnv e;
        e.tracker.clock = &clock;
        e.tracker.stateDir = [this] { return Result<std::filesystem::path>{dir.path(), {}}; };
        e.tracker.writeFile = [this](const std::filesystem::path&, std::string_view content) {
            const Duration mono = clock.Monotonic();
            if (lastSave) seen.saveGaps.push_back(mono - *lastSave);
            lastSave = mono;
            seen.saves.emplace_back(clock.Now().Rfc3339(), std::string(content));
            return Error{};
        };
        return e;
    }

    void advanceTo(Duration mono) { clock.Advance(mono - clock.Monotonic()); }

    void apply(const Event& e) {
        switch (e.kind) {
            case Event::Toggle:
                sess.ToggleManual();
                break;
            case Event::SetTarget:
                sess.SetFocusTarget(e.value);
                break;
            case Event::SetRepeat:
                sess.SetRepeatNotify(e.value);
                break;
            case Event::ClockBy:
                clock.Set(clock.Now() + e.value);
                break;
            case Event::SettingsShown:
                settingsShown = true;
                break;
            case Event::SettingsHidden:
                settingsShown = false;
                break;
            case Event::Pause2h:
                sess.PauseReminders(reminder::PauseLength::Hours2);
                break;
            case Event::Snooze:
                sess.SnoozeReminder();
                break;
            case Event::BusyFrom:
            case Event::BusyTo:
                busy =
                    e.kind == Event::BusyFrom ? reminder::BusyReason::FullScreen : reminder::BusyReason::None;
                sess.Gate().BusyChanged();
                break;
        }
    }

    // What the application's desk refresh does with a tracker report: the ring frame, drawn
    // only when its pixels change.
    void refreshDesk() {
        if (!deskDirty) return;
        deskDirty = false;
        // The menu's Resume row follows the desk refresh.
        menuPaused = sess.Pause().Active();
        const timer::Snapshot s = sess.Snapshot();
        const Instant now = clock.Now();
        bool changed = false;
        const icon::RgbaImage& frame = ring.Frame(s.Mode, kTraySize, progressAt(now, s), &changed);
        if (!changed) return;
        const std::string_view bytes(reinterpret_cast<const char*>(frame.Pixels.data()), frame.Pixels.size());
        seen.frames.emplace_back(clock.Monotonic().count(), std::hash<std::string_view>{}(bytes));
    }

    static double progressAt(Instant t, const timer::Snapshot& s) {
        return icon::trayProgress(NonNegative(t - s.SegmentSince), t, s);
    }

    // The tooltip as read at this moment: set at each step by a ticker, made when asked by
    // the schedule; with the menu's pause row as the last desk refresh left it.
    std::string tooltip() const {
        const timer::Snapshot s = sess.Snapshot();
        return i18n::ModeName(s.Mode) + " · " +
               timer::FormatElapsedPadded(NonNegative(clock.Now() - s.SegmentSince)) +
               (menuPaused ? " paused" : "") +
               (sess.HeldReason() != reminder::BusyReason::None ? " held" : "");
    }

    // Ticks after `tick` until the schedule's next step.
    int ticksAfter(int tick) {
        const Instant first = clock.Now() + (tick * kStepGrid - clock.Monotonic());
        const timer::Snapshot s = sess.Snapshot();
        StepView view;
        view.EverySecond = settingsShown;
        view.RingDiffers = [this, &s](Instant t) {
            return ring.Differs(s.Mode, kTraySize, progressAt(t, s));
        };
        return TicksUntilNextStep(sess, s, clock, clock.Now(), first, view);
    }

    bool scheduled;
    testing::TempDir dir;
    testing::FakeClock clock;
    std::optional<Duration> lastSave;
    Seen seen;
    bool deskDirty = true;
    bool settingsShown = false;
    bool menuPaused = false;
    reminder::BusyReason busy = reminder::BusyReason::None;
    int attempts = 0;
    icon::TrayRingCache ring;
    std::stop_source stop;
    TickHooks hooks;
    Session sess;
};

// From 07:59:30 to 00:30 the next day: Focus past its target with reminders every 10 min,
// the second a tick late; the target lengthened after a reminder; the repeat shortened
// early in a segment; a Break; the clock set back an hour and then forward three; the settings
// window open for a while; a reminder snoozed; a full-screen app that holds one; reminders
// paused in Focus and in the long Break; a Focus segment across midnight.
std::vector<Event> aDay() {
    auto h = [](double hours, double minutes = 0) { return hours * 3600 + minutes * 60 + 0.55; };
    return {
        {h(0, 52.5), Event::SetTarget, 60min},
        {h(1, 20), Event::Toggle},
        {h(1, 20.2), Event::SettingsShown},
        {h(1, 23.7), Event::SettingsHidden},
        {h(1, 35), Event::Toggle},
        {h(1, 37), Event::SetRepeat, 5min},
        {h(2, 0), Event::ClockBy, -1h},
        {h(3, 0), Event::ClockBy, 3h},
        {h(3, 40), Event::SetTarget, 30min},
        {h(4, 20), Event::Snooze},
        {h(4, 31.2), Event::BusyFrom},
        {h(4, 47.9), Event::BusyTo},
        {h(5, 0), Event::Pause2h},
        {h(6, 0), Event::Toggle},
        {h(6, 0.25), Event::Toggle},
        {h(10, 0), Event::Toggle},
        {h(10, 7.3), Event::Pause2h},
        {h(12, 41), Event::Toggle},
    };
}

TEST(StepSchedule, ADayLooksTheSameWhetherEveryTickStepsOrOnlyTheScheduledOnes) {
    const int seconds = static_cast<int>(14.6 * 3600);  // to 00:30 the next day, the clock moved by 2 h
    const Seen every = Day(false).Run(aDay(), seconds);
    const Seen chosen = Day(true).Run(aDay(), seconds);

    ASSERT_GT(every.reminders.size(), 20u);
    EXPECT_EQ(chosen.reminders, every.reminders);
    ASSERT_GT(every.frames.size(), 100u);
    ASSERT_EQ(chosen.frames.size(), every.frames.size());
    for (std::size_t i = 0; i < every.frames.size(); ++i)
        ASSERT_EQ(chosen.frames[i], every.frames[i]) << "frame " << i;
    EXPECT_EQ(chosen.tooltips, every.tooltips);
    ASSERT_EQ(chosen.saves.size(), every.saves.size());
    for (std::size_t i = 0; i < every.saves.size(); ++i) {
        ASSERT_EQ(chosen.saves[i], every.saves[i]) << "save " << i;
    }
    for (Duration gap : chosen.saveGaps)
        ASSERT_LE(gap, timer::kAliveSaveEvery);
    EXPECT_NE(every.saves.back().second.find("2025-03-08"), std::string::npos);
    // The snooze, the hold and the pauses were seen.
    EXPECT_NE(std::find_if(every.tooltips.begin(), every.tooltips.end(),
                           [](const std::string& t) { return t.ends_with(" held"); }),
              every.tooltips.end());
    // And the point of it all: through the long Break the program woke only to save, and once
    // when the pause of the reminders ended.
    const int breakFrom = 10 * 3600 + 60, breakTo = 12 * 3600 + 40 * 60;
    const auto inBreak = std::count_if(chosen.steps.begin(), chosen.steps.end(),
                                       [&](int tick) { return tick >= breakFrom && tick < breakTo; });
    EXPECT_LE(inBreak, (breakTo - breakFrom) / kLongestSleepTicks + 2);
}

}  // namespace
}  // namespace vantrel::session
