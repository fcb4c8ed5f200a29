// The tray icon as its controller keeps it: the tooltip's text in both languages, and what
// each desk refresh shows from the snapshot it is handed (the tooltip, the menu's switch,
// the ring handed to the tray only when its pixels moved), up to the quit that removes it.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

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

    tray.Remove();
    EXPECT_EQ(tray.Icon(), nullptr);
    // What may still come during the quit touches nothing.
    tray.Refresh(s.SegmentSince + 1h, s);
    tray.ShowMessage("not shown");
    EXPECT_FALSE(tray.RingDiffers(s));
}

}  // namespace
}  // namespace vantrel::tray
