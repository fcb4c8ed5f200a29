#include "ui/settings/control_state.h"

#include "core/config/options.h"
#include "core/debug/debug.h"

namespace vantrel::settings {

Controls ReadControls(session::SettingsSession& session, const Controls& previous) {
    session.SyncSnapshot();
    const config::Config cfg = session.Config();
    const timer::Snapshot snap = session.Snapshot();

    Controls c;
    c.targetSlider = config::FocusTargetSliderIndex(snap.FocusTarget);
    c.repeatSlider = config::RepeatNotifySliderIndex(snap.RepeatNotify);
    c.fullscreenUnlockSlider = config::FullscreenUnlockSliderIndex(cfg.FullscreenUnlock);
    c.language = cfg.Language;
    c.breakSoundChecked = cfg.BreakSound;
    c.breakReminderStyle = cfg.BreakReminderStyle;
    c.autoStartChecked = session.AutoStartChecked();
    c.edgePulseChecked = cfg.EdgePulse.Enabled;
    c.holdWhileBusyChecked = cfg.Reminders.HoldWhileBusy;
    c.snooze = config::NearestSnoozeOption(cfg.Reminders.Snooze);
    c.idleAfter = config::NearestIdleAfterOption(cfg.Away.IdleAfter);
    c.hotkeyAction = cfg.Hotkey.Action;
    c.hotCorner = cfg.HotCorner.Corner;
    c.hotCornerModifier = cfg.HotCorner.Modifier;
    c.hotCornerAction = cfg.HotCorner.Action;
    c.triggerFeedbackChecked = cfg.TriggerFeedback;
    const int pct = debug::EdgePulsePercent();
    c.edgePulseDebugPct = pct >= 0 ? pct : previous.edgePulseDebugPct;
    return c;
}

}  // namespace vantrel::settings
