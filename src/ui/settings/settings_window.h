// The settings window: a fixed 380 x 620 panel next to the tray icon with the current
// mode, the Focus/Break switch, the General and Advanced settings and today's time table.
// It lives for the whole run; dismissing it (focus loss, Escape, Ctrl+W, a close) only
// hides it. While the hotkey recorder records, the window's keys are the recorder's:
// Escape then cancels the recording instead of hiding the window. A recording never
// outlives the window: hiding it, for whatever reason, cancels the recording, which puts
// the stored hotkey back into service.
#pragma once

#include <QWidget>

#include "core/timer/snapshot.h"
#include "ui/settings/control_state.h"
#include "ui/settings/settings_options.h"
#include "ui/settings/settings_tabs.h"

namespace vantrel::hotkey {
class KeyCapture;
}

namespace vantrel::settings {

class SettingsContent;

class SettingsWindow final : public QWidget {
public:
    // Stays hidden, its controls not yet built, until the first Show.
    explicit SettingsWindow(Options opts);

    // Places the window by the tray icon, re-reads every control and shows it, then runs
    // OnShow. UI thread.
    void Show();
    void Hide();
    // Re-reads every control from the session on the next turn of the event loop, so a
    // control whose change led here finishes its own signal first. Call after every
    // change the session reports. A hidden window catches up in Show instead.
    void Refresh();
    // As Refresh, after rebuilding every label, select option and tab in the current
    // language. The selected tab is kept.
    void RefreshLocale();
    // Moves the Focus target and repeat sliders to the snapshot and updates the elapsed
    // time and the time table to now. Call on every desk refresh, which follows each step;
    // nothing to do while the window is hidden.
    void SyncSchedule(Instant now, const timer::Snapshot& snapshot);
    // The panel, for windows that need a parent (the notification guide).
    QWidget* Window() { return this; }

    TabId SelectedTab() const { return tab; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    void syncControls();
    void updateLive();
    void onPostedRefresh();
    void followTrayIcon();
    // After the recorder began, ended or cleared a recording: the key capture and the
    // hotkey row follow at once.
    void onRecorderChanged();

    Options opts;
    Controls controls;
    TabId tab = TabId::General;
    SettingsContent* content = nullptr;
    hotkey::KeyCapture* capture = nullptr;  // only with a recorder
    bool refreshPosted = false;
    bool rebuildPending = false;
};

}  // namespace vantrel::settings
