// The tray icon as its controller keeps it: the tooltip's text in both languages, and what
// each desk refresh shows from the snapshot it is handed (the tooltip, the menu's switch,
// the ring handed to the tray only when its pixels moved), up to the quit that removes it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QMenu>
#include <QToolTip>
#include <cstdlib>

#include "../unit/test_support.h"
#include "core/i18n/locale.h"
#include "ui/tray/tray_controller.h"

namespace vantrel::tray {
namespace {

TEST(TrayToolTip, NamesTheModeAndTheSegmentClockInTheCurrentLanguage) {
    struct Case {
        i18n::Locale locale;
        timer::Mode mode;
        Duration elapsed;
        const char* text;
    } cases[] = {
        {i18n::Locale::EnUS, timer::ModeFocus, 12min + 5s, "Focus \u00B7 12:05"},
        {i18n::Locale::EnUS, timer::ModeBreak, 1h + 2min + 3s, "Break \u00B7 01:02:03"},
        {i18n::Locale::EnUS, timer::ModeFocus, 0s, "Focus \u00B7 00:00"},
        {i18n::Locale::ZhCN, timer::ModeBreak, 9min + 5s, "\u4F11\u606F \u00B7 09:05"},
    };
    for (const Case& c : cases) {
        i18n::SetLocale(c.locale);
        timer::Snapshot s;
        s.Mode = c.mode;
        EXPECT_EQ(ToolTipText(c.elapsed, s).toStdString(), c.text);
    }
    i18n::SetLocale(i18n::Locale::EnUS);
}

TEST(TrayToolTip, AddsALineForAHeldReminderAndOneForAPause) {
    const Instant now = testing::At("2025-03-07T13:00:00+08:00");
    const reminder::ReminderPause timed = reminder::StartPause(reminder::PauseLength::Minutes30, now);
    const reminder::ReminderPause tomorrow = reminder::StartPause(reminder::PauseLength::UntilTomorrow, now);
    // The end as the user's clock and time format show it.
    const std::string until =
        QLocale::system()
            .toString(QDateTime::fromMSecsSinceEpoch(timed.Until.UtcNanos() / 1'000'000).time(),
                      QLocale::ShortFormat)
            .toStdString();
    struct Case {
        i18n::Locale locale;
        reminder::BusyReason held;
        reminder::ReminderPause pause;
        std::string text;
    } cases[] = {
        {i18n::Locale::EnUS, reminder::BusyReason::None, {}, "Focus \u00B7 31:00"},
        {i18n::Locale::EnUS,
         reminder::BusyReason::FullScreen,
         {},
         "Focus \u00B7 31:00\nReminder held: full-screen app"},
        {i18n::Locale::EnUS, reminder::BusyReason::None, timed,
         "Focus \u00B7 31:00\nReminders paused until " + until},
        {i18n::Locale::EnUS, reminder::BusyReason::None, tomorrow,
         "Focus \u00B7 31:00\nReminders paused until tomorrow"},
        {i18n::Locale::ZhCN,
         reminder::BusyReason::Presentation,
         {},
         "\u4E13\u6CE8 \u00B7 31:00\n提醒已暂缓：演示中"},
        {i18n::Locale::ZhCN, reminder::BusyReason::None, timed,
         "\u4E13\u6CE8 \u00B7 31:00\n提醒已暂停，直到 " + until},
        {i18n::Locale::ZhCN, reminder::BusyReason::None, tomorrow,
         "\u4E13\u6CE8 \u00B7 31:00\n提醒已暂停，直到明天"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        i18n::SetLocale(c.locale);
        timer::Snapshot s;
        s.Mode = timer::ModeFocus;
        EXPECT_EQ(ToolTipText(31min, s, c.held, c.pause).toStdString(), c.text);
        // With VANTREL_SHOTS naming a folder, the tooltip as the toolkit shows it.
        const char* dir = std::getenv("VANTREL_SHOTS");
        if (dir == nullptr || c.held == reminder::BusyReason::None) continue;
        QToolTip::showText(QPoint(10, 10), ToolTipText(31min, s, c.held, c.pause));
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->inherits("QTipLabel") && w->isVisible())
                w->grab().save(
                    QString("%1/tooltip-held-%2.png").arg(dir, c.locale == i18n::Locale::ZhCN ? "zh" : "en"));
        }
        QToolTip::hideText();
    }
    i18n::SetLocale(i18n::Locale::EnUS);
}

// Only what the controller reads; a refresh must show the snapshot it is handed, not this.
class StaleSession final : public session::TraySession {
public:
    config::Config Config() const override { return {}; }
    timer::Snapshot Snapshot() const override { return {}; }
    bool AutoStartChecked() override { return false; }
    void SetLanguage(const std::string&) override {}
    void SetFocusTarget(Duration) override {}
    void SetRepeatNotify(Duration) override {}
    void SetBreakReminderStyle(config::ReminderStyle) override {}
    void SetBreakSound(bool) override {}
    timer::Mode ToggleManual() override { return timer::ModeBreak; }
    void PauseReminders(reminder::PauseLength) override {}
    void ResumeReminders() override {}
    void CountLastBreakAsFocus() override {}
    reminder::ReminderPause Pause() const override { return pause; }
    reminder::BusyReason HeldReason() const override { return held; }

    reminder::ReminderPause pause;
    reminder::BusyReason held = reminder::BusyReason::None;
};

TEST(TrayController, EachRefreshShowsItsSnapshotAndHandsOnTheRingOnlyWhenItsPixelsMoved) {
    i18n::SetLocale(i18n::Locale::EnUS);
    StaleSession session;
    testing::FakeClock clock(testing::At("2025-03-07T09:00:00+08:00"));
    ControllerOptions o;
    o.Session = &session;
    o.Clock = &clock;
    Controller tray(o);
    Options menu;
    menu.Session = &session;
    tray.BuildMenu(menu);
    QSystemTrayIcon* icon = tray.Icon();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->contextMenu(), nullptr);
    QAction* toggle = nullptr;  // the row that switches between Focus and Break
    for (QAction* a : icon->contextMenu()->actions())
        if (a->text() == "Start Break") toggle = a;
    ASSERT_NE(toggle, nullptr);

    timer::Snapshot s;
    s.FocusTarget = 30min;
    s.SegmentSince = clock.Now();
    struct Case {
        const char* name;
        timer::Mode mode;
        Duration elapsed;
        const char* tooltip;
        const char* toggle;
        bool ringHandedOn;
    } cases[] = {
        {"Focus begun: the frame made with the icon", timer::ModeFocus, 0s, "Focus \u00B7 00:00",
         "Start Break", false},
        {"a second on, the arc has not moved", timer::ModeFocus, 1s, "Focus \u00B7 00:01", "Start Break",
         false},
        {"a quarter of the target", timer::ModeFocus, 7min + 30s, "Focus \u00B7 07:30", "Start Break", true},
        {"Break", timer::ModeBreak, 2min, "Break \u00B7 02:00", "Start Focus", true},
        {"a Break's ring never moves", timer::ModeBreak, 9min, "Break \u00B7 09:00", "Start Focus", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.Mode = c.mode;
        const qint64 shown = icon->icon().cacheKey();
        tray.Refresh(s.SegmentSince + c.elapsed, s);
        EXPECT_EQ(icon->toolTip().toStdString(), c.tooltip);
        EXPECT_EQ(toggle->text().toStdString(), c.toggle);
        EXPECT_EQ(icon->icon().cacheKey() != shown, c.ringHandedOn);
    }

    // A held reminder reaches the tooltip and the menu's first row at the next refresh.
    session.held = reminder::BusyReason::FullScreen;
    tray.Refresh(s.SegmentSince + 9min, s);
    EXPECT_EQ(icon->toolTip().toStdString(), "Break \u00B7 09:00\nReminder held: full-screen app");
    EXPECT_EQ(icon->contextMenu()->actions().at(0)->text().toStdString(), "Reminder held: full-screen app");
    session.held = reminder::BusyReason::None;
    tray.Refresh(s.SegmentSince + 9min, s);
    EXPECT_EQ(icon->toolTip().toStdString(), "Break \u00B7 09:00");
    EXPECT_EQ(icon->contextMenu()->actions().at(0)->text().toStdString(), "About Vantrel");

    // The undo of an idle Break follows the snapshot handed over, right after the switch.
    s.IdleBreakUndoUntil = s.SegmentSince + 10min;
    auto rowAfterToggle = [&] {
        const QList<QAction*> rows = icon->contextMenu()->actions();
        return rows.value(rows.indexOf(toggle) + 1)->text().toStdString();
    };
    tray.Refresh(s.SegmentSince + 9min, s);
    EXPECT_EQ(rowAfterToggle(), "Count the last break as Focus");
    tray.Refresh(s.SegmentSince + 10min, s);
    EXPECT_EQ(rowAfterToggle(), "Settings");

    tray.Remove();
    EXPECT_EQ(tray.Icon(), nullptr);
    // What may still come during the quit touches nothing.
    tray.Refresh(s.SegmentSince + 1h, s);
    tray.ShowMessage("not shown");
    EXPECT_FALSE(tray.RingDiffers(s));
}

}  // namespace
}  // namespace vantrel::tray
