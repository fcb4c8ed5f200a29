#include "core/session/session.h"

#include "core/config/config_file.h"
#include "core/config/options.h"
#include "core/i18n/locale.h"
#include "core/i18n/system_locale.h"
#include "core/reminder/pause_file.h"

namespace vantrel::session {

Session::Session(SnapshotHook hook, const config::Config& config, SessionEnv environment)
    : env(std::move(environment)), cfg(config) {
    track = std::make_unique<timer::Tracker>(
        [this, hook = std::move(hook)](const timer::Snapshot& s) {
            onSnapshot(s);
            if (hook) hook(s);
        },
        cfg, env.tracker);
    snap = track->Snapshot();
    if (env.configDir) {
        Result<std::filesystem::path> dir = env.configDir();
        Result<reminder::ReminderPause> loaded =
            dir.ok() ? reminder::LoadPause(dir.value) : Result<reminder::ReminderPause>{{}, dir.error};
        if (loaded.error)
            log::Write("reminders not paused, the pause was not read: " + loaded.error.Message());
        pause = loaded.value;
    }
}

void Session::onSnapshot(const timer::Snapshot& s) {
    snap = s;
    pendingTargetAlert = timer::ShouldScheduleBreakReminder(env.tracker.clock->Now(), s);
}

void Session::save() {
    if (!env.configDir || !env.writeFile) return;
    Result<std::filesystem::path> dir = env.configDir();
    configSaves.Report(dir.ok() ? config::SaveTo(dir.value, cfg, env.writeFile) : dir.error);
}

void Session::changed(ChangeKind kind) {
    if (hooks.OnChange) hooks.OnChange(kind);
}

void Session::SetLanguage(const std::string& language) {
    cfg.Language = i18n::LocaleOfConfigName(language) ? language : "";
    save();
    i18n::SetLocale(i18n::Resolve(cfg.Language));
    changed(ChangeLanguage);
}

void Session::SetFocusTarget(Duration d) {
    cfg.FocusTarget = d;
    save();
    track->UpdateConfig(cfg);
    changed(ChangeSchedule);
}

void Session::SetRepeatNotify(Duration d) {
    cfg.RepeatNotify = d;
    save();
    track->UpdateConfig(cfg);
    changed(ChangeSchedule);
}

Error Session::registerAutoStart() {
    if (env.autoStart == nullptr) return Error("open at login is not available on this system");
    return env.autoStart->Install();
}

Error Session::SetAutoStart(bool on) {
    cfg.AutoStart = on;
    save();
    Error err;
    if (on) {
        err = registerAutoStart();
        if (err) {
            cfg.AutoStart = false;
            save();
        }
    } else if (env.autoStart != nullptr) {
        if (Error e = env.autoStart->Uninstall()) log::Write("open at login not removed: " + e.Message());
    }
    changed(ChangeGeneral);
    return err;
}

Error Session::EnsureAutoStart() {
    if (!cfg.AutoStart || (env.autoStart != nullptr && env.autoStart->Enabled())) return {};
    Error err = registerAutoStart();
    if (err) {
        cfg.AutoStart = false;
        save();
    }
    return err;
}

bool Session::AutoStartChecked() {
    return cfg.AutoStart || (env.autoStart != nullptr && env.autoStart->Enabled());
}

void Session::SetBreakSound(bool on) {
    cfg.BreakSound = on;
    save();
    changed(ChangeGeneral);
}

void Session::SetBreakReminderStyle(config::ReminderStyle style) {
    if (style == cfg.BreakReminderStyle) return;
    cfg.BreakReminderStyle = style;
    save();
    changed(ChangeGeneral);
}

void Session::SetFullscreenUnlock(Duration d) {
    Duration v = config::NormalizeFullscreenUnlock(d);
    if (config::SameWholeMillis(v, cfg.FullscreenUnlock)) return;
    cfg.FullscreenUnlock = v;
    save();
    changed(ChangeGeneral);
}

void Session::SetHotkey(const std::string& shortcut) {
    cfg.Hotkey.Shortcut = config::TrimSpace(shortcut);
    save();
    changed(ChangeTriggers);
}

namespace {

// Stores the value unless it is already there; reports whether it changed.
template <typename T>
bool store(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

void Session::SetHotkeyAction(config::Action action) {
    if (!store(cfg.Hotkey.Action, action)) return;
    save();
    changed(ChangeTriggers);
}

void Session::SetHotCorner(config::Corner corner) {
    if (!store(cfg.HotCorner.Corner, corner)) return;
    save();
    changed(ChangeTriggers);
}

void Session::SetHotCornerAction(config::Action action) {
    if (!store(cfg.HotCorner.Action, action)) return;
    save();
    changed(ChangeTriggers);
}

void Session::SetHotCornerModifier(config::CornerModifier modifier) {
    if (!store(cfg.HotCorner.Modifier, modifier)) return;
    save();
    changed(ChangeTriggers);
}

void Session::SetTriggerFeedback(bool on) {
    cfg.TriggerFeedback = on;
    save();
    changed(ChangeGeneral);
}

void Session::SetEdgePulse(bool on) {
    if (cfg.EdgePulse.Enabled == on) return;
    cfg.EdgePulse.Enabled = on;
    save();
    changed(ChangeGeneral);
}

void Session::SetEdgePulsePlacement(config::EdgeSide side, std::int64_t offsetY) {
    std::int64_t y = offsetY < 0 ? 0 : offsetY;
    if (side == cfg.EdgePulse.Side && y == cfg.EdgePulse.OffsetY) return;
    cfg.EdgePulse.Side = side;
    cfg.EdgePulse.OffsetY = y;
    save();
}

void Session::DismissNotifGuide() {
    cfg.NotifGuideDismissed = true;
    save();
}

void Session::savePause() {
    if (!env.configDir || !env.writeFile) return;
    Result<std::filesystem::path> dir = env.configDir();
    pauseSaves.Report(dir.ok() ? reminder::SavePause(dir.value, pause, env.writeFile) : dir.error);
}

void Session::SetHoldWhileBusy(bool on) {
    if (!store(cfg.Reminders.HoldWhileBusy, on)) return;
    save();
    changed(ChangeGeneral);
}

void Session::SetSnooze(Duration d) {
    if (!store(cfg.Reminders.Snooze, config::NormalizeSnooze(d))) return;
    save();
    changed(ChangeGeneral);
}

void Session::SetIdleAfter(Duration d) {
    if (!store(cfg.Away.IdleAfter, config::NormalizeIdleAfter(d))) return;
    save();
    changed(ChangeGeneral);
}

void Session::PauseReminders(reminder::PauseLength length) {
    pause = reminder::StartPause(length, env.tracker.clock->Now());
    savePause();
    changed(ChangeGeneral);
}

void Session::ResumeReminders() {
    if (!pause.Active()) return;
    pause = {};
    savePause();
    changed(ChangeGeneral);
}

reminder::ReminderPause Session::Pause() const {
    return reminder::PauseAt(pause, env.tracker.clock->Now());
}

bool Session::SettlePause(Instant t) {
    const reminder::ReminderPause settled = reminder::PauseAt(pause, t);
    if (!(settled == pause)) {
        pause = settled;
        savePause();
    }
    return pause.Active();
}

void Session::MarkTrayHintShown() {
    if (cfg.TrayHintShown) return;
    cfg.TrayHintShown = true;
    save();
}

}  // namespace vantrel::session
