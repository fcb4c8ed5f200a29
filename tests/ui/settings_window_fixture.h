// The settings window under test: a fake session that keeps what its setters store and
// records every call, a clock set by hand, and a fixture that opens the window as the
// application does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/config/choices.h"
#include "core/config/options.h"
#include "core/debug/debug.h"
#include "core/hotkey/recorder.h"
#include "core/i18n/locale.h"
#include "core/session/views/settings_session.h"
#include "core/time/clock.h"
#include "ui/settings/settings_window.h"

namespace vantrel::settings {

using namespace std::chrono_literals;

// Keeps what the setters store, as the real session does, and records every call.
class FakeSession final : public session::SettingsSession {
public:
    config::Config cfg;
    timer::Snapshot snap;
    bool autoStart = false;
    std::vector<std::string> calls;
    const Clock* clock = nullptr;

    config::Config Config() const override { return cfg; }
    timer::Snapshot Snapshot() const override { return snap; }
    void SyncSnapshot() override {}
    bool AutoStartChecked() override { return autoStart; }
    timer::Mode ToggleManual() override {
        calls.push_back("ToggleManual");
        snap.Mode = snap.Mode == timer::ModeBreak ? timer::ModeFocus : timer::ModeBreak;
        snap.SegmentSince = clock->Now();
        return snap.Mode;
    }
    void SetLanguage(const std::string& language) override {
        calls.push_back("SetLanguage " + language);
        cfg.Language = language;
    }
    void SetFocusTarget(Duration d) override {
        calls.push_back("SetFocusTarget " + std::to_string(d / 1min) + "m");
        cfg.FocusTarget = snap.FocusTarget = d;
    }
    void SetRepeatNotify(Duration d) override {
        calls.push_back("SetRepeatNotify " + std::to_string(d / 1min) + "m");
        cfg.RepeatNotify = snap.RepeatNotify = d;
    }
    void SetBreakReminderStyle(config::ReminderStyle style) override {
        calls.push_back("SetBreakReminderStyle " + std::string(config::ReminderStyleText(style)));
        cfg.BreakReminderStyle = style;
    }
    void SetFullscreenUnlock(Duration d) override {
        calls.push_back("SetFullscreenUnlock " + std::to_string(d / 1ms) + "ms");
        cfg.FullscreenUnlock = d;
    }
    void SetBreakSound(bool on) override {
        calls.push_back(std::string("SetBreakSound ") + (on ? "on" : "off"));
    }
    void SetEdgePulse(bool on) override {
        calls.push_back(std::string("SetEdgePulse ") + (on ? "on" : "off"));
    }
    void SetHotkeyAction(config::Action action) override {
        calls.push_back("SetHotkeyAction " + std::string(config::ActionText(action)));
        cfg.Hotkey.Action = action;
    }
    void SetHotCorner(config::Corner corner) override {
        calls.push_back("SetHotCorner " + std::string(config::CornerText(corner)));
        cfg.HotCorner.Corner = corner;
    }
    void SetHotCornerModifier(config::CornerModifier modifier) override {
        calls.push_back("SetHotCornerModifier " + std::string(config::CornerModifierText(modifier)));
        cfg.HotCorner.Modifier = modifier;
    }
    void SetHotCornerAction(config::Action action) override {
        calls.push_back("SetHotCornerAction " + std::string(config::ActionText(action)));
        cfg.HotCorner.Action = action;
    }
    void SetTriggerFeedback(bool on) override {
        calls.push_back(std::string("SetTriggerFeedback ") + (on ? "on" : "off"));
        cfg.TriggerFeedback = on;
    }
    void SetHoldWhileBusy(bool on) override {
        calls.push_back(std::string("SetHoldWhileBusy ") + (on ? "on" : "off"));
        cfg.Reminders.HoldWhileBusy = on;
    }
    void SetIdleAfter(Duration d) override {
        calls.push_back("SetIdleAfter " + std::to_string(d / 1min) + "m");
        cfg.Away.IdleAfter = config::NormalizeIdleAfter(d);
    }
    void SetSnooze(Duration d) override {
        calls.push_back("SetSnooze " + std::to_string(d / 1min) + "m");
        cfg.Reminders.Snooze = d;
    }
};

class ManualClock final : public Clock {
public:
    Instant now;
    Instant Now() const override { return now; }
    Duration Monotonic() const override { return Duration(now.UtcNanos()); }
};

constexpr std::int32_t kBeijing = 8 * 3600;

// 2026-03-02 at the given local time in UTC+8.
inline Instant At(int h, int m, int s) {
    const std::int64_t midnightUtc = 1772409600LL - kBeijing;  // 2026-03-02 00:00 at +08:00
    return Instant::FromUtc((midnightUtc + h * 3600 + m * 60 + s) * 1'000'000'000LL, kBeijing);
}

// A key press and release as the keyboard would deliver them; a press that is not
// spontaneous is offered to the window's shortcuts first.
inline void Press(QWidget* w, QKeyCombination key) {
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(w, &release);
}

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        i18n::SetLocale(i18n::Locale::EnUS);
        unsetenv("VANTREL_DEBUG");
        debug::ClearEdgePulsePercent();
        clock.now = At(9, 40, 10);
        session.clock = &clock;
        session.snap.FocusTarget = 30min;
        session.snap.RepeatNotify = 10min;
        session.snap.SegmentSince = clock.now;
    }
    void TearDown() override {
        window.reset();
        unsetenv("VANTREL_DEBUG");
        debug::ClearEdgePulsePercent();
        i18n::SetLocale(i18n::Locale::EnUS);
    }

    SettingsWindow& Open() {
        Options opts;
        opts.Session = &session;
        opts.Clock = &clock;
        opts.Quitting = [] { return false; };
        opts.SetAutoStart = [this](bool on) {
            events.push_back(std::string("SetAutoStart ") + (on ? "on" : "off"));
        };
        opts.ShowHelp = [this] { events.push_back("ShowHelp"); };
        opts.ShowAbout = [this] { events.push_back("ShowAbout"); };
        opts.RepaintEdgePulse = [this] { events.push_back("RepaintEdgePulse"); };
        opts.OnShow = [this] { events.push_back("OnShow"); };
        opts.Quit = [this] { events.push_back("Quit"); };
        opts.Recorder = recorder;
        opts.HotkeyErr = hotkeyErr;
        opts.IdleAvailable = idleAvailable;
        if (withTestBreak) opts.TestBreak = [this] { events.push_back("TestBreak"); };
        window = std::make_unique<SettingsWindow>(std::move(opts));
        // The controls exist once the window is shown, as the user meets them.
        window->Show();
        events.clear();
        return *window;
    }

    // The time table as the user reaches it: through its tab.
    SettingsWindow& OpenTimeTable() {
        Open();
        window->findChild<QTabBar*>()->setCurrentIndex(2);
        EXPECT_EQ(window->SelectedTab(), TabId::TimeTable);
        return *window;
    }

    // What the application does after the session reports a change.
    void Refresh() {
        window->Refresh();
        QCoreApplication::processEvents();
    }

    template <typename T>
    T* Find(const char* name) {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    std::string Text(const char* label) { return Find<QLabel>(label)->text().toStdString(); }
    std::string Shown(const char* select) { return Find<QComboBox>(select)->currentText().toStdString(); }
    bool Showing(const char* name) { return Find<QWidget>(name)->isVisibleTo(window.get()); }

    // Top to bottom: "mode | start | duration", with " (bold)" for rows drawn bold.
    std::vector<std::string> SegmentRows() {
        std::vector<std::string> rows;
        for (QWidget* row : window->findChildren<QWidget*>("segmentRow")) {
            auto* mode = row->findChild<QLabel*>("mode");
            auto* start = row->findChild<QLabel*>("start");
            auto* duration = row->findChild<QLabel*>("duration");
            const bool allBold = mode->font().bold() && start->font().bold() && duration->font().bold();
            const bool anyBold = mode->font().bold() || start->font().bold() || duration->font().bold();
            std::string text = mode->text().toStdString() + " | " + start->text().toStdString() + " | " +
                               duration->text().toStdString();
            if (anyBold) text += allBold ? " (bold)" : " (partly bold)";
            rows.push_back(text);
        }
        return rows;
    }

    FakeSession session;
    ManualClock clock;
    std::unique_ptr<SettingsWindow> window;
    std::vector<std::string> events;
    bool withTestBreak = true;
    hotkey::Recorder* recorder = nullptr;  // set before Open for the hotkey row
    std::function<std::string()> hotkeyErr;
    std::function<bool()> idleAvailable;  // empty: the session tells idle time
};

}  // namespace vantrel::settings
