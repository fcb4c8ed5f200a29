// The settings window as the user sees it, driven through a fake session and a hand-set
// clock: controls that re-read the session, sliders that write the option at their stop,
// the unlock delay row, both languages, the time table, the footer and the keys.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QStyleFactory>
#include <QTabBar>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/debug/debug.h"
#include "core/i18n/catalog.h"
#include "core/i18n/locale.h"
#include "core/i18n/option_labels.h"
#include "core/i18n/translate.h"
#include "core/session/views/settings_session.h"
#include "core/time/clock.h"
#include "desktop_theme.h"
#include "settings_window_fixture.h"

namespace vantrel::settings {
namespace {

TEST_F(SettingsWindowTest, ControlsShowTheSessionAgainAfterEachReportedChange) {
    Open();
    EXPECT_EQ(Shown("language"), "Follow system");
    EXPECT_EQ(Find<QSlider>("target")->value(), 4);  // 30 min

    session.cfg.Language = "zh_CN";
    session.cfg.BreakReminderStyle = config::ReminderStyle::Fullscreen;
    session.cfg.FullscreenUnlock = 1s;
    session.cfg.BreakSound = false;
    session.cfg.EdgePulse.Enabled = true;
    session.autoStart = true;
    // The schedule sliders follow the tracker's snapshot, not the stored configuration.
    session.cfg.FocusTarget = 25min;
    session.snap.FocusTarget = 60min;
    session.snap.RepeatNotify = 2min;
    Refresh();

    EXPECT_EQ(Shown("language"), "中文");
    EXPECT_EQ(Shown("break_reminder"), "Full-screen prompt");
    EXPECT_EQ(Find<QSlider>("fullscreen_unlock")->value(), 3);
    EXPECT_FALSE(Find<QCheckBox>("break_sound")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("edge_pulse")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("auto_start")->isChecked());
    EXPECT_EQ(Find<QSlider>("target")->value(), 7);
    EXPECT_EQ(Find<QSlider>("repeat")->value(), 1);
    // Showing values writes nothing back.
    EXPECT_TRUE(session.calls.empty());
    EXPECT_TRUE(events.empty());

    // Values outside the tables sit on the default stops.
    session.snap.FocusTarget = 33min;
    session.snap.RepeatNotify = 7min;
    session.cfg.FullscreenUnlock = 300ms;
    Refresh();
    EXPECT_EQ(Find<QSlider>("target")->value(), 4);
    EXPECT_EQ(Find<QSlider>("repeat")->value(), 3);
    EXPECT_EQ(Find<QSlider>("fullscreen_unlock")->value(), 1);

    // A desk refresh moves the schedule sliders without a posted refresh.
    session.snap.FocusTarget = 90min;
    window->SyncSchedule(clock.now, session.snap);
    EXPECT_EQ(Find<QSlider>("target")->value(), 8);
}

TEST_F(SettingsWindowTest, RefusedOpenAtLoginEndsUnchecked) {
    Open();
    Find<QCheckBox>("auto_start")->click();
    EXPECT_EQ(events, std::vector<std::string>{"SetAutoStart on"});
    session.autoStart = false;  // the application could not register the program
    Refresh();
    EXPECT_FALSE(Find<QCheckBox>("auto_start")->isChecked());
}

TEST_F(SettingsWindowTest, SliderStopsWriteTheirOptionAndNameIt) {
    struct Case {
        const char* slider;
        int stop;
        std::string call;
        std::string label;
    };
    const std::vector<Case> cases{
        {"target", 0, "SetFocusTarget 10m", i18n::FocusTargetDisplayName(10min)},
        {"target", 8, "SetFocusTarget 90m", i18n::FocusTargetDisplayName(90min)},
        {"repeat", 0, "SetRepeatNotify 1m", i18n::RepeatNotifyDisplayName(1min)},
        {"repeat", 5, "SetRepeatNotify 20m", i18n::RepeatNotifyDisplayName(20min)},
        {"fullscreen_unlock", 0, "SetFullscreenUnlock 0ms", i18n::FullscreenUnlockDisplayName(0ms)},
        {"fullscreen_unlock", 4, "SetFullscreenUnlock 1500ms", i18n::FullscreenUnlockDisplayName(1500ms)},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slider) + " stop " + std::to_string(c.stop));
        session.calls.clear();
        auto* slider = Find<QSlider>(c.slider);
        slider->setValue(c.stop);
        EXPECT_EQ(session.calls, std::vector<std::string>{c.call});
        // The option's name sits under the slider, in the field the slider belongs to.
        auto* value = slider->parentWidget()->findChildren<QLabel*>().back();
        EXPECT_EQ(value->text().toStdString(), c.label);
    }
}

TEST_F(SettingsWindowTest, DebugModeAddsTheTwoMinuteTarget) {
    setenv("VANTREL_DEBUG", "1", 1);
    Open();
    auto* target = Find<QSlider>("target");
    EXPECT_EQ(target->maximum(), 9);
    EXPECT_EQ(target->value(), 5);  // still 30 min
    target->setValue(0);
    EXPECT_EQ(session.calls, std::vector<std::string>{"SetFocusTarget 2m"});
}

TEST_F(SettingsWindowTest, UnlockDelayRowOnlyForTheFullScreenPrompt) {
    Open();
    EXPECT_FALSE(Showing("fullscreen_unlock"));

    auto* select = Find<QComboBox>("break_reminder");
    // The row follows the pick at once, before the session reports back.
    select->setCurrentText(QString::fromStdString(i18n::BreakReminderStyleDisplayName("fullscreen")));
    EXPECT_TRUE(Showing("fullscreen_unlock"));
    select->setCurrentText(QString::fromStdString(i18n::BreakReminderStyleDisplayName("notification")));
    EXPECT_FALSE(Showing("fullscreen_unlock"));
    EXPECT_EQ(session.calls, (std::vector<std::string>{"SetBreakReminderStyle fullscreen",
                                                       "SetBreakReminderStyle notification"}));

    session.cfg.BreakReminderStyle = config::ReminderStyle::Fullscreen;
    Refresh();
    EXPECT_TRUE(Showing("fullscreen_unlock"));
}

TEST_F(SettingsWindowTest, HoldWhileBusyAndSnoozeWriteThroughTheSessionAndShowTheStoredValue) {
    Open();
    EXPECT_TRUE(Find<QCheckBox>("hold_while_busy")->isChecked());
    EXPECT_EQ(Shown("snooze"), "5 min");
    auto* snooze = Find<QComboBox>("snooze");
    std::vector<std::string> entries;
    for (int i = 0; i < snooze->count(); ++i)
        entries.push_back(snooze->itemText(i).toStdString());
    EXPECT_EQ(entries, (std::vector<std::string>{"1 min", "3 min", "5 min", "10 min", "15 min", "30 min"}));

    Find<QCheckBox>("hold_while_busy")->click();
    snooze->setCurrentText("15 min");
    EXPECT_EQ(session.calls, (std::vector<std::string>{"SetHoldWhileBusy off", "SetSnooze 15m"}));

    // A length from config.toml that the select does not list shows its nearest entry, and
    // showing it writes nothing.
    struct Case {
        Duration stored;
        const char* shown;
    } cases[] = {
        {7min, "5 min"}, {60min, "30 min"}, {2min, "1 min"}, {12min + 30s, "10 min"}, {3min, "3 min"}};
    for (const Case& c : cases) {
        session.calls.clear();
        session.cfg.Reminders.Snooze = c.stored;
        Refresh();
        EXPECT_EQ(Shown("snooze"), c.shown) << c.stored / 1s << " s";
        EXPECT_TRUE(session.calls.empty());
    }
    session.cfg.Reminders.HoldWhileBusy = true;
    Refresh();
    EXPECT_TRUE(Find<QCheckBox>("hold_while_busy")->isChecked());

    // Both languages, as the user sees them (screenshots when VANTREL_SHOTS names a folder).
    for (auto [locale, name, hold] :
         {std::tuple{i18n::Locale::EnUS, "en",
                     "Hold reminders during full-screen apps, presentations and do-not-disturb"},
          std::tuple{i18n::Locale::ZhCN, "zh", "全屏应用、演示和勿扰模式时暂缓提醒"}}) {
        i18n::SetLocale(locale);
        window->RefreshLocale();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* text = Find<QCheckBox>("hold_while_busy")->parentWidget()->findChild<QLabel*>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text().toStdString(), hold);
        EXPECT_LE(text->geometry().right(), text->parentWidget()->width())
            << "the text wraps inside the form";
        if (const char* dir = std::getenv("VANTREL_SHOTS")) {
            for (auto* area : window->findChildren<QScrollArea*>())
                area->ensureWidgetVisible(Find<QComboBox>("snooze"));
            QCoreApplication::processEvents();
            window->grab().save(QString("%1/settings-general-%2.png").arg(dir, name));
        }
    }
}

TEST_F(SettingsWindowTest, IdleSelectOffersOffAndItsLengthsWritesThePickAndShowsTheNearest) {
    session.cfg.Away.IdleAfter = 5min;
    Open();
    auto* select = Find<QComboBox>("idle_after");
    std::vector<std::string> entries;
    for (int i = 0; i < select->count(); ++i)
        entries.push_back(select->itemText(i).toStdString());
    EXPECT_EQ(entries,
              (std::vector<std::string>{"Off", "2 min", "3 min", "5 min", "10 min", "15 min", "30 min"}));
    EXPECT_EQ(Shown("idle_after"), "5 min");
    EXPECT_TRUE(select->isEnabled());
    EXPECT_FALSE(Showing("idle_after_unavailable"));

    select->setCurrentText("Off");
    select->setCurrentText("30 min");
    EXPECT_EQ(session.calls, (std::vector<std::string>{"SetIdleAfter 0m", "SetIdleAfter 30m"}));

    // What config.toml may hold: off stays off, a kept length shows its nearest entry and is
    // never shown as off; showing it writes nothing.
    struct Case {
        Duration stored;
        const char* shown;
    } cases[] = {{0s, "Off"}, {1min, "2 min"}, {7min, "5 min"}, {8min, "10 min"}, {60min, "30 min"}};
    for (const Case& c : cases) {
        session.calls.clear();
        session.cfg.Away.IdleAfter = c.stored;
        Refresh();
        EXPECT_EQ(Shown("idle_after"), c.shown) << c.stored / 1s << " s";
        EXPECT_TRUE(session.calls.empty());
    }
}

TEST_F(SettingsWindowTest, WithoutAnIdleSourceTheSelectIsGreyedAndALineSaysWhyInBothLanguages) {
    struct Case {
        i18n::Locale locale;
        bool available;
        const char* shot;
    } cases[] = {
        {i18n::Locale::EnUS, true, "en"},
        {i18n::Locale::EnUS, false, "en-unavailable"},
        {i18n::Locale::ZhCN, true, "zh"},
        {i18n::Locale::ZhCN, false, "zh-unavailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        i18n::SetLocale(c.locale);
        bool available = c.available;
        idleAvailable = [&available] { return available; };
        Open();
        auto* select = Find<QComboBox>("idle_after");
        EXPECT_EQ(select->isEnabled(), c.available);
        EXPECT_EQ(Showing("idle_after_unavailable"), !c.available);
        EXPECT_EQ(Text("idle_after_unavailable"), i18n::T("settings.idle_after.unavailable"));

        // The question, the select and the line stay inside the fixed-width form.
        auto* question = Find<QLabel>("idle_after_label");
        EXPECT_EQ(question->text().toStdString(), i18n::T("settings.idle_after_label"));
        for (QWidget* part : {static_cast<QWidget*>(question), static_cast<QWidget*>(select),
                              static_cast<QWidget*>(Find<QLabel>("idle_after_unavailable"))}) {
            if (!part->isVisibleTo(window.get())) continue;
            EXPECT_LE(part->geometry().right(), part->parentWidget()->width())
                << part->objectName().toStdString();
            EXPECT_GE(part->width(), part->minimumSizeHint().width()) << part->objectName().toStdString();
        }
        if (const char* dir = std::getenv("VANTREL_SHOTS")) {
            for (auto* area : window->findChildren<QScrollArea*>())
                area->ensureWidgetVisible(Find<QLabel>("idle_after_unavailable"));
            QCoreApplication::processEvents();
            window->grab().save(QString("%1/settings-idle-%2.png").arg(dir, c.shot));
        }
        // Where the source is lost while the window is open, the next refresh shows it.
        available = !available;
        Refresh();
        EXPECT_EQ(select->isEnabled(), !c.available);
        EXPECT_TRUE(session.calls.empty());
    }
}

TEST_F(SettingsWindowTest, SelectsWriteThePickedItemsValueWhateverTheCatalogSaysNow) {
    session.cfg.Language = "fr_FR";  // kept as read; no item lists it
    Open();
    EXPECT_EQ(Shown("language"), "Follow system");

    // The catalog switches before the window is relabelled: the items still know their values.
    i18n::SetLocale(i18n::Locale::ZhCN);
    Find<QComboBox>("break_reminder")->setCurrentText("Full-screen prompt");
    Find<QComboBox>("language")->setCurrentText("English");
    EXPECT_TRUE(Showing("fullscreen_unlock"));
    EXPECT_EQ(session.calls,
              (std::vector<std::string>{"SetBreakReminderStyle fullscreen", "SetLanguage en_US"}));
}

// Every text the window holds, hidden rows and closed lists included.
std::vector<std::string> AllTexts(QWidget* window) {
    std::vector<std::string> texts{window->windowTitle().toStdString()};
    for (auto* label : window->findChildren<QLabel*>())
        texts.push_back(label->text().toStdString());
    for (auto* button : window->findChildren<QAbstractButton*>())
        texts.push_back(button->text().toStdString());
    for (auto* select : window->findChildren<QComboBox*>()) {
        for (int i = 0; i < select->count(); ++i)
            texts.push_back(select->itemText(i).toStdString());
    }
    for (auto* strip : window->findChildren<QTabBar*>()) {
        for (int i = 0; i < strip->count(); ++i)
            texts.push_back(strip->tabText(i).toStdString());
    }
    return texts;
}

bool hasLatinLetter(const std::string& s) {
    for (char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    }
    return false;
}

TEST_F(SettingsWindowTest, LanguageChangeRelabelsEveryControlAndKeepsTheTab) {
    setenv("VANTREL_DEBUG", "1", 1);  // the debug rows and the Test reminder button too
    session.snap.Segments = {{timer::ModeFocus, At(9, 0, 0), {}}};
    OpenTimeTable();

    session.cfg.Language = "zh_CN";
    i18n::SetLocale(i18n::Locale::ZhCN);
    window->RefreshLocale();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Latin letters are allowed only in the texts both catalogs share ("English", the name).
    std::set<std::string> shared;
    for (const i18n::Message& m : i18n::EnglishMessages()) {
        if (i18n::FindMessage(i18n::Locale::ZhCN, m.key) == m.text) shared.emplace(m.text);
    }
    for (const std::string& text : AllTexts(window.get())) {
        if (hasLatinLetter(text)) {
            EXPECT_TRUE(shared.count(text)) << "left in English: " << text;
        }
    }
    EXPECT_EQ(Shown("language"), "中文");
    EXPECT_EQ(Shown("break_reminder"), "系统通知");
    EXPECT_EQ(Text("modeLabel"), "专注中");
    EXPECT_EQ(window->findChild<QTabBar*>()->currentIndex(), 2);
    EXPECT_EQ(window->SelectedTab(), TabId::TimeTable);
    EXPECT_TRUE(session.calls.empty());
}

TEST_F(SettingsWindowTest, TimeTableListsNewestFirstWithTheRunningSegmentBold) {
    session.snap.Segments = {
        {timer::ModeFocus, At(9, 0, 0), At(9, 30, 0)},
        {timer::ModeBreak, At(9, 30, 0), At(9, 35, 10)},
        {timer::ModeFocus, At(9, 35, 10), {}},
    };
    session.snap.SegmentSince = At(9, 35, 10);
    session.snap.FocusTotal = 30min;
    session.snap.BreakTotal = 5min + 10s;
    OpenTimeTable();
    EXPECT_EQ(SegmentRows(), (std::vector<std::string>{
                                 "Focus | 09:35:10 | 5:00 (bold)",
                                 "Break | 09:30:00 | 5:10",
                                 "Focus | 09:00:00 | 30:00",
                             }));
    EXPECT_FALSE(Showing("emptyText"));
    EXPECT_EQ(Text("focusTotal"), "35:00");
    EXPECT_EQ(Text("breakTotal"), "5:10");
    EXPECT_EQ(Text("targetValue"), "30 min (default)");

    clock.now = clock.now + 1s;
    window->SyncSchedule(clock.now, session.snap);
    EXPECT_EQ(SegmentRows().front(), "Focus | 09:35:10 | 5:01 (bold)");
    EXPECT_EQ(Text("elapsedLabel"), "5:01");
    EXPECT_EQ(Text("focusTotal"), "35:01");
}

TEST_F(SettingsWindowTest, EmptyDayShowsTheEmptyText) {
    OpenTimeTable();
    EXPECT_TRUE(SegmentRows().empty());
    EXPECT_TRUE(Showing("emptyText"));
    EXPECT_EQ(Text("emptyText"), "No segments recorded yet today.");
    EXPECT_TRUE(Showing("header"));
}

TEST_F(SettingsWindowTest, TotalsTurnFromMinutesToHoursAtTheHour) {
    session.snap.SegmentSince = clock.now - (59min + 59s);
    session.snap.Segments = {{timer::ModeFocus, session.snap.SegmentSince, {}}};
    OpenTimeTable();
    EXPECT_EQ(Text("focusTotal"), "59:59");
    EXPECT_EQ(Text("elapsedLabel"), "59:59");
    clock.now = clock.now + 1s;
    window->SyncSchedule(clock.now, session.snap);
    EXPECT_EQ(Text("focusTotal"), "1:00:00");
    EXPECT_EQ(Text("elapsedLabel"), "1:00:00");
    EXPECT_EQ(SegmentRows().front(), "Focus | 08:40:11 | 1:00:00 (bold)");
}

TEST_F(SettingsWindowTest, ClockSetBackShowsNoTimeRatherThanNegative) {
    // A closed segment whose end lies before its start, and a running one that starts later
    // than now.
    session.snap.SegmentSince = clock.now + 5min;
    session.snap.Segments = {
        {timer::ModeBreak, At(9, 20, 0), At(9, 10, 0)},
        {timer::ModeFocus, session.snap.SegmentSince, {}},
    };
    OpenTimeTable();
    EXPECT_EQ(Text("elapsedLabel"), "0:00");
    EXPECT_EQ(Text("focusTotal"), "0:00");
    EXPECT_EQ(SegmentRows(), (std::vector<std::string>{
                                 "Focus | 09:45:10 | 0:00 (bold)",
                                 "Break | 09:20:00 | 0:00",
                             }));
}

TEST_F(SettingsWindowTest, TimeTableColumnsFitTheirTextsInBothLanguages) {
    session.snap.SegmentSince = clock.now - (23h + 59min);
    session.snap.Segments = {{timer::ModeBreak, At(9, 0, 0), At(9, 5, 0)},
                             {timer::ModeFocus, session.snap.SegmentSince, {}}};
    for (i18n::Locale locale : {i18n::Locale::EnUS, i18n::Locale::ZhCN}) {
        SCOPED_TRACE(std::string(i18n::LocaleName(locale)));
        i18n::SetLocale(locale);
        OpenTimeTable();
        for (const char* column : {"mode", "start", "duration"}) {
            for (QLabel* label : window->findChildren<QLabel*>(column)) {
                EXPECT_GE(label->minimumWidth(), label->fontMetrics().horizontalAdvance(label->text()))
                    << "clipped: " << label->text().toStdString();
            }
        }
    }
}

TEST_F(SettingsWindowTest, ToggleSwitchesTheModeAndRelabelsAtOnce) {
    Open();
    auto* toggle = Find<QAbstractButton>("toggle");
    EXPECT_EQ(toggle->text().toStdString(), "Start Break");
    EXPECT_EQ(Text("modeLabel"), "Focusing");
    toggle->click();
    EXPECT_EQ(session.calls, std::vector<std::string>{"ToggleManual"});
    EXPECT_EQ(toggle->text().toStdString(), "Start Focus");
    EXPECT_EQ(Text("modeLabel"), "On break");
    EXPECT_EQ(Text("elapsedLabel"), "0:00");
}

TEST_F(SettingsWindowTest, FooterOffersTestReminderOnlyInDebugModeWithAnAlerter) {
    struct Case {
        bool debugOn;
        bool alerter;
        bool offered;
    };
    for (Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(std::string("debug ") + (c.debugOn ? "on" : "off") + ", alerter " +
                     (c.alerter ? "yes" : "no"));
        if (c.debugOn)
            setenv("VANTREL_DEBUG", "1", 1);
        else
            unsetenv("VANTREL_DEBUG");
        withTestBreak = c.alerter;
        events.clear();
        Open();
        auto* testBreak = window->findChild<QAbstractButton*>("testBreak");
        EXPECT_EQ(testBreak != nullptr, c.offered);
        // The debug strip rows exist exactly in debug mode.
        EXPECT_EQ(window->findChild<QSlider*>("dbg_edge_pct") != nullptr, c.debugOn);
        if (testBreak) testBreak->click();
        Find<QAbstractButton>("help")->click();
        Find<QAbstractButton>("about")->click();
        std::vector<std::string> want{"ShowHelp", "ShowAbout"};
        if (c.offered) want.insert(want.begin(), "TestBreak");
        EXPECT_EQ(events, want);
    }
}

TEST_F(SettingsWindowTest, DebugStripOverridesTheEdgePulseUntilFollowLive) {
    setenv("VANTREL_DEBUG", "1", 1);
    Open();
    auto* slider = Find<QSlider>("dbg_edge_pct");
    slider->setValue(75);
    EXPECT_EQ(debug::EdgePulsePercent(), 75);
    EXPECT_EQ(events, std::vector<std::string>{"RepaintEdgePulse"});

    Find<QAbstractButton>("dbg_edge_live")->click();
    EXPECT_EQ(debug::EdgePulsePercent(), -1);
    EXPECT_EQ(events.size(), 2u);
    // With no override the slider keeps its place, through a refresh and a language change.
    Refresh();
    EXPECT_EQ(Find<QSlider>("dbg_edge_pct")->value(), 75);
    window->RefreshLocale();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Find<QSlider>("dbg_edge_pct")->value(), 75);
}

TEST_F(SettingsWindowTest, ShowRereadsTheSessionThenRunsOnShow) {
    Open();
    window->Hide();
    // While hidden the window does no work: changes and ticks wait for the next Show.
    session.cfg.BreakSound = false;
    session.snap.FocusTarget = 20min;
    clock.now = clock.now + 2min;
    Refresh();
    window->SyncSchedule(clock.now, session.snap);
    EXPECT_TRUE(Find<QCheckBox>("break_sound")->isChecked());
    EXPECT_EQ(Text("elapsedLabel"), "0:00");

    window->Show();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(Find<QCheckBox>("break_sound")->isChecked());
    EXPECT_EQ(Text("elapsedLabel"), "2:00");
    EXPECT_EQ(Text("targetValue"), "20 min");
    EXPECT_EQ(events, std::vector<std::string>{"OnShow"});
    EXPECT_EQ(window->size(), QSize(380, 620));
}

TEST_F(SettingsWindowTest, LanguageChosenWhileHiddenIsShownOnTheNextShow) {
    Open();
    window->Hide();
    session.cfg.Language = "zh_CN";
    i18n::SetLocale(i18n::Locale::ZhCN);
    window->RefreshLocale();
    QCoreApplication::processEvents();
    window->Show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTabBar* tabs = window->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(2).toStdString(), i18n::T("settings.tab.timetable"));
    EXPECT_EQ(Shown("language"), "中文");
}

TEST_F(SettingsWindowTest, KeysHideTheWindowOrQuit) {
    struct Case {
        QKeyCombination key;
        bool hides;
        bool quits;
    };
    const std::vector<Case> cases{
        {QKeyCombination(Qt::Key_Escape), true, false},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_W), true, false},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_Escape), false, false},  // modifiers match exactly
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Q), false, true},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        events.clear();
        window->Show();
        QApplication::setActiveWindow(window.get());
        ASSERT_EQ(QApplication::activeWindow(), window.get());
        Press(window.get(), c.key);
        EXPECT_EQ(window->isVisible(), !c.hides);
        EXPECT_EQ(events.back() == "Quit", c.quits);
    }
}

TEST_F(SettingsWindowTest, CtrlTabAndCtrlPageKeysStepThroughTheTabsRoundTheEnds) {
    Open();
    window->Show();
    QApplication::setActiveWindow(window.get());
    ASSERT_EQ(window->SelectedTab(), TabId::General);
    const struct {
        QKeyCombination key;
        TabId then;
    } steps[] = {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Tab), TabId::Advanced},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown), TabId::TimeTable},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Tab), TabId::General},
        {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab), TabId::TimeTable},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_PageUp), TabId::Advanced},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        Press(window.get(), step.key);
        EXPECT_EQ(window->SelectedTab(), step.then);
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(SettingsWindowTest, FollowsTheDesktopFromTheStartAndWhenItTurns) {
    testing::DesktopPalette desktop;
    desktop.Dark();
    Open();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isVisible());
    testing::ExpectFaceAndReadableTexts(window.get(), "#18181b");

    desktop.Light();
    testing::ExpectFaceAndReadableTexts(window.get(), "#ffffff");

    desktop.Dark();
    // On Windows a new application style follows the palette change; it polishes every widget
    // again, which must not bring the light face back.
    QApplication::setStyle(QStyleFactory::create("fusion"));
    QCoreApplication::processEvents();
    testing::ExpectFaceAndReadableTexts(window.get(), "#18181b");
}

}  // namespace
}  // namespace vantrel::settings
