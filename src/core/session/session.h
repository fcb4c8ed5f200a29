// The one facade through which the program reads and changes the configuration and
// the tracker: every setter normalises, saves config.toml at once, passes schedule
// changes to the tracker and reports what kind of thing changed. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/config/config.h"
#include "core/fsio/files.h"
#include "core/log/log.h"
#include "core/reminder/reminder_gate.h"
#include "core/reminder/reminder_pause.h"
#include "core/session/autostart.h"
#include "core/session/views/alert_session.h"
#include "core/session/views/edge_pulse_session.h"
#include "core/session/views/fullscreen_session.h"
#include "core/session/views/guide_session.h"
#include "core/session/views/settings_session.h"
#include "core/session/views/tray_session.h"
#include "core/timer/tracker.h"

namespace vantrel::session {

enum ChangeKind : int { ChangeGeneral = 0, ChangeLanguage = 1, ChangeSchedule = 2, ChangeTriggers = 3 };

struct Hooks {
    std::function<void(ChangeKind)> OnChange;  // may be empty
};

// What the session needs from outside, besides what the tracker needs: where config.toml
// lives and the writer that saves it (no saving without either).
struct SessionEnv {
    timer::TrackerEnv tracker;
    std::function<Result<std::filesystem::path>()> configDir;
    fsio::FileWriter writeFile;
    AutoStart* autoStart = nullptr;  // not owned; null means open at login is unavailable
};

class Session final : public TraySession,
                      public SettingsSession,
                      public FullscreenSession,
                      public AlertSession,
                      public GuideSession,
                      public EdgePulseSession {
public:
    using SnapshotHook = std::function<void(const timer::Snapshot&)>;

    Session(SnapshotHook hook, const config::Config& cfg, SessionEnv env);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Hooks hooks;

    config::Config Config() const override { return cfg; }
    timer::Tracker& Tracker() { return *track; }
    timer::Snapshot Snapshot() const override { return snap; }
    bool PendingTargetAlert() const { return pendingTargetAlert; }
    bool AutoStartChecked() override;

    // A fresh copy for a view about to draw; the pending flag and the hook are left alone.
    void SyncSnapshot() override { snap = track->Snapshot(); }
    void ClearPendingTargetAlert() { pendingTargetAlert = false; }

    timer::Mode ToggleManual() override { return track->ToggleManual(); }
    void StartBreak() { track->StartBreak(); }
    void StartBreakFrom(Instant from) { track->StartBreakFrom(from); }
    void StartFocus() { track->StartFocus(); }
    // Time without keyboard or mouse input (see the tracker).
    void StartIdleBreakFrom(Instant lastInput) { track->StartIdleBreakFrom(lastInput); }
    std::optional<timer::Segment> EndIdleBreak(Instant at) { return track->EndIdleBreak(at); }
    void CountLastBreakAsFocus() override { track->CountLastBreakAsFocus(); }

    void SetLanguage(const std::string& language) override;
    void SetFocusTarget(Duration d) override;
    void SetRepeatNotify(Duration d) override;
    Error SetAutoStart(bool on);
    Error EnsureAutoStart();
    void SetBreakSound(bool on) override;
    void SetBreakReminderStyle(config::ReminderStyle style) override;
    void SetFullscreenUnlock(Duration d) override;
    void SetHotkey(const std::string& shortcut);
    void SetHotkeyAction(config::Action action) override;
    void SetHotCorner(config::Corner corner) override;
    void SetHotCornerAction(config::Action action) override;
    void SetHotCornerModifier(config::CornerModifier modifier) override;
    void SetTriggerFeedback(bool on) override;
    void SetEdgePulse(bool on) override;
    void SetEdgePulsePlacement(config::EdgeSide side, std::int64_t offsetY) override;
    void DismissNotifGuide() override;
    void MarkTrayHintShown();

    // Reminders with manners: held while the user is busy, snoozed, paused.
    void SetHoldWhileBusy(bool on) override;
    // Kept from 1 to 60 min.
    void SetSnooze(Duration d) override;
    // Zero: off; otherwise kept from 1 to 60 min.
    void SetIdleAfter(Duration d) override;
    // The reminder just shown comes back once after the configured snooze length.
    void SnoozeReminder() { track->SnoozeReminder(cfg.Reminders.Snooze); }
    void PauseReminders(reminder::PauseLength length) override;
    void ResumeReminders() override;
    // The pause as it stands now; not active when reminders are not paused.
    reminder::ReminderPause Pause() const override;
    // The pause brought to t (ended, or rebased after the clock was set back) and kept on
    // disk as such; whether reminders are paused at t.
    bool SettlePause(Instant t);
    reminder::BusyReason HeldReason() const override { return gate.Held(); }
    reminder::ReminderGate& Gate() { return gate; }
    Duration Monotonic() const { return env.tracker.clock->Monotonic(); }

private:
    void save();
    void changed(ChangeKind kind);
    void savePause();
    void onSnapshot(const timer::Snapshot& s);
    Error registerAutoStart();

    SessionEnv env;
    config::Config cfg;
    // The in-memory value stays changed when a save fails; the failure is logged once.
    log::FailureLatch configSaves{"saving config.toml"};
    std::unique_ptr<timer::Tracker> track;
    timer::Snapshot snap;
    bool pendingTargetAlert = false;
    reminder::ReminderPause pause;
    log::FailureLatch pauseSaves{"saving pause.toml"};
    reminder::ReminderGate gate;
};

}  // namespace vantrel::session
