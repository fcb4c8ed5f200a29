// The Advanced tab as the user meets it: recording the global hotkey by pressing it in the
// settings window, whatever has the focus there; the keys that steer the recording and the
// window's own keys around it; the hotkey error; and the trigger selects writing through.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <string>
#include <vector>

#include "core/hotkey/recorder.h"
#include "core/i18n/option_labels.h"
#include "core/i18n/translate.h"
#include "settings_window_fixture.h"
#include "ui/hotkey/chip_view.h"

namespace vantrel::settings {
namespace {

// A key press the keyboard repeats while the key is held.
void PressRepeated(QWidget* w, QKeyCombination key) {
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), QString(), true);
    QApplication::sendEvent(w, &press);
}

// The recorder wired as the application wires it: the shortcut lives in the session's
// configuration, and every hook is written down; storing or clearing reports a change,
// after which the window refreshes.
class AdvancedTabTest : public SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        rec.Current = [this] { return session.cfg.Hotkey.Shortcut; };
        rec.Set = [this](const std::string& s) {
            hooks.push_back("Set " + s);
            session.cfg.Hotkey.Shortcut = s;
            window->Refresh();
        };
        rec.Suspend = [this] { hooks.push_back("Suspend"); };
        rec.Resume = [this] { hooks.push_back("Resume"); };
        rec.Refresh = [this] {
            hooks.push_back("Refresh");
            window->Refresh();
        };
        recorder = &rec;
    }

    SettingsWindow& OpenAdvanced() {
        Open();
        window->findChild<QTabBar*>()->setCurrentIndex(1);
        EXPECT_EQ(window->SelectedTab(), TabId::Advanced);
        QApplication::setActiveWindow(window.get());
        return *window;
    }

    QAbstractButton* RecordControl() { return Find<QAbstractButton>("hotkey_rec"); }
    QAbstractButton* ClearControl() { return Find<QAbstractButton>("hotkey_clear"); }

    // Begins a recording the way the user does, then forgets the hooks it ran.
    void BeginRecording() {
        RecordControl()->click();
        ASSERT_TRUE(rec.Recording());
        QCoreApplication::processEvents();
        hooks.clear();
    }

    // The chips the user sees on the record control, left to right.
    std::vector<std::string> Chips() {
        QCoreApplication::processEvents();
        std::vector<std::string> labels;
        for (auto* chip : RecordControl()->findChildren<hotkey::ChipView*>()) {
            if (chip->isVisibleTo(window.get()) && !chip->visibleRegion().isEmpty())
                labels.push_back(chip->Label().toStdString());
        }
        return labels;
    }
    std::string RecordTip() { return RecordControl()->toolTip().toStdString(); }

    hotkey::Recorder rec;
    std::vector<std::string> hooks;
};

TEST_F(AdvancedTabTest, TabStripOffersGeneralAdvancedAndTimeTable) {
    Open();
    auto* strip = window->findChild<QTabBar*>();
    std::vector<std::string> tabs;
    for (int i = 0; i < strip->count(); ++i)
        tabs.push_back(strip->tabText(i).toStdString());
    EXPECT_EQ(tabs, (std::vector<std::string>{"General", "Advanced", "Time table"}));
    EXPECT_FALSE(Showing("hot_corner"));
    strip->setCurrentIndex(1);
    EXPECT_TRUE(Showing("hot_corner"));
    EXPECT_TRUE(Showing("hotkey_rec"));
}

TEST_F(AdvancedTabTest, PressingACombinationAnywhereInTheWindowRecordsIt) {
    session.cfg.Hotkey.Shortcut = "alt+f5";  // written by hand
    OpenAdvanced();
    EXPECT_EQ(Chips(), (std::vector<std::string>{"Alt", "f5"}));
    EXPECT_EQ(RecordTip(), "Alt + f5");
    EXPECT_EQ(RecordControl()->accessibleName().toStdString(), "Alt + f5");

    RecordControl()->click();
    EXPECT_EQ(hooks, (std::vector<std::string>{"Suspend", "Refresh"}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Chips().empty());
    EXPECT_EQ(RecordTip(), "Press a shortcut…");

    // The focus is on a select, which would take the keys for itself if it got them.
    auto* select = Find<QComboBox>("hotkey_action");
    select->setFocus();
    hooks.clear();
    Press(select, QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_B));
    EXPECT_EQ(hooks, std::vector<std::string>{"Set CmdOrCtrl+Shift+B"});
    EXPECT_FALSE(rec.Recording());
    QCoreApplication::processEvents();
    EXPECT_EQ(Chips(), (std::vector<std::string>{"Ctrl", "Shift", "B"}));
    EXPECT_EQ(RecordTip(), "Control + Shift + B");
    EXPECT_EQ(Shown("hotkey_action"), "Toggle Focus / Break");
    EXPECT_TRUE(session.calls.empty());

    // Recording over, keys belong to the window again: a second press records nothing.
    hooks.clear();
    Press(select, QKeyCombination(Qt::AltModifier, Qt::Key_K));
    EXPECT_TRUE(hooks.empty());
}

TEST_F(AdvancedTabTest, KeysWhileRecordingGoToTheRecorderBeforeTheWindow) {
    struct Case {
        const char* name;
        QKeyCombination key;
        bool repeat;
        std::vector<std::string> hooks;
        bool stillRecording;
        bool quits;
    };
    const std::vector<Case> cases{
        {"Escape cancels, the window stays",
         QKeyCombination(Qt::Key_Escape),
         false,
         {"Resume", "Refresh"},
         false,
         false},
        {"Ctrl+W is a combination like any other",
         QKeyCombination(Qt::ControlModifier, Qt::Key_W),
         false,
         {"Set CmdOrCtrl+W"},
         false,
         false},
        {"Shift+Escape", QKeyCombination(Qt::ShiftModifier, Qt::Key_Escape), false, {}, true, false},
        {"Shift+A", QKeyCombination(Qt::ShiftModifier, Qt::Key_A), false, {}, true, false},
        {"A", QKeyCombination(Qt::Key_A), false, {}, true, false},
        {"Ctrl+Escape", QKeyCombination(Qt::ControlModifier, Qt::Key_Escape), false, {}, true, false},
        {"a held Alt+F5", QKeyCombination(Qt::AltModifier, Qt::Key_F5), true, {}, true, false},
        {"Ctrl+Shift+1 as Qt names it",
         QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Exclam),
         false,
         {"Set CmdOrCtrl+Shift+1"},
         false,
         false},
        {"Ctrl+Q still quits", QKeyCombination(Qt::ControlModifier, Qt::Key_Q), false, {}, true, true},
    };
    OpenAdvanced();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeginRecording();
        events.clear();
        if (c.repeat)
            PressRepeated(window.get(), c.key);
        else
            Press(window.get(), c.key);
        EXPECT_EQ(hooks, c.hooks);
        EXPECT_EQ(rec.Recording(), c.stillRecording);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(events == std::vector<std::string>{"Quit"}, c.quits);
        // Ended from outside the window, which catches up on its refresh.
        rec.Cancel();
        QCoreApplication::processEvents();
    }

    // Once a recording is cancelled, Escape is the window's again.
    BeginRecording();
    Press(window.get(), QKeyCombination(Qt::Key_Escape));
    EXPECT_TRUE(window->isVisible());
    Press(window.get(), QKeyCombination(Qt::Key_Escape));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(AdvancedTabTest, BackspaceOrTheClearButtonRemovesTheShortcut) {
    OpenAdvanced();
    EXPECT_TRUE(ClearControl()->isEnabled());
    BeginRecording();
    Press(window.get(), QKeyCombination(Qt::Key_Backspace));
    EXPECT_EQ(hooks, std::vector<std::string>{"Set "});  // no Resume: storing re-applies the triggers
    QCoreApplication::processEvents();
    EXPECT_FALSE(ClearControl()->isEnabled());
    EXPECT_TRUE(Chips().empty());
    EXPECT_EQ(RecordTip(), "Click to record");

    // With nothing stored the clear button wakes only for a recording, which it then ends.
    BeginRecording();
    EXPECT_TRUE(ClearControl()->isEnabled());
    ClearControl()->click();
    EXPECT_EQ(hooks, std::vector<std::string>{"Set "});
    EXPECT_FALSE(rec.Recording());
    EXPECT_FALSE(ClearControl()->isEnabled());

    session.cfg.Hotkey.Shortcut = "meta+k";
    Refresh();
    EXPECT_EQ(Chips(), (std::vector<std::string>{"Win", "K"}));
    hooks.clear();
    ClearControl()->click();
    EXPECT_EQ(hooks, std::vector<std::string>{"Set "});
}

TEST_F(AdvancedTabTest, HotkeyErrorIsToldOnlyBetweenRecordings) {
    std::string registrationError = "already grabbed";
    hotkeyErr = [&registrationError] { return registrationError; };
    OpenAdvanced();
    EXPECT_TRUE(Showing("hotkey_error"));
    EXPECT_EQ(Text("hotkey_error"), i18n::T("settings.hotkey.error"));

    BeginRecording();
    EXPECT_FALSE(Showing("hotkey_error"));
    Press(window.get(), QKeyCombination(Qt::AltModifier, Qt::Key_K));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Showing("hotkey_error"));

    registrationError.clear();  // the new shortcut registered
    Refresh();
    EXPECT_FALSE(Showing("hotkey_error"));
}

TEST_F(AdvancedTabTest, SelectsAndCheckboxWriteTheirValuesThroughTheSession) {
    struct Case {
        const char* control;
        int item;
        std::string label;
        std::string call;
    };
    const std::vector<Case> cases{
        {"hotkey_action", 1, "Start Break", "SetHotkeyAction rest"},
        {"hotkey_action", 2, "Start Focus", "SetHotkeyAction focus"},
        {"hot_corner", 1, "Top-left", "SetHotCorner top_left"},
        {"hot_corner", 4, "Bottom-right", "SetHotCorner bottom_right"},
        {"hot_corner_modifier", 1, "Ctrl", "SetHotCornerModifier cmdorctrl"},
        {"hot_corner_modifier", 2, "Shift (⇧)", "SetHotCornerModifier shift"},
        {"hot_corner_modifier", 3, "Alt", "SetHotCornerModifier alt"},
        {"hot_corner_action", 2, "Start Focus", "SetHotCornerAction focus"},
        {"hot_corner_action", 0, "Toggle Focus / Break", "SetHotCornerAction toggle"},
    };
    session.cfg.HotCorner.Action = config::Action::Break;
    OpenAdvanced();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " item " + std::to_string(c.item));
        session.calls.clear();
        auto* select = Find<QComboBox>(c.control);
        select->setCurrentIndex(c.item);
        EXPECT_EQ(select->currentText().toStdString(), c.label);
        EXPECT_EQ(session.calls, std::vector<std::string>{c.call});
    }
    session.calls.clear();
    Find<QCheckBox>("trigger_feedback")->click();
    EXPECT_EQ(session.calls, std::vector<std::string>{"SetTriggerFeedback on"});

    // What the session stores is shown again after the change it reports, and showing
    // writes nothing back.
    session.calls.clear();
    session.cfg.Hotkey.Action = config::Action::Focus;
    session.cfg.HotCorner = {config::Corner::BottomLeft, config::Action::Break,
                             config::CornerModifier::Shift};
    session.cfg.TriggerFeedback = false;
    Refresh();
    EXPECT_EQ(Shown("hotkey_action"), "Start Focus");
    EXPECT_EQ(Shown("hot_corner"), "Bottom-left");
    EXPECT_EQ(Shown("hot_corner_modifier"), "Shift (⇧)");
    EXPECT_EQ(Shown("hot_corner_action"), "Start Break");
    EXPECT_FALSE(Find<QCheckBox>("trigger_feedback")->isChecked());
    EXPECT_TRUE(session.calls.empty());
}

TEST_F(AdvancedTabTest, WithoutARecorderTheTabHasNoHotkeyRowAndKeysStayTheWindows) {
    recorder = nullptr;
    OpenAdvanced();
    EXPECT_EQ(window->findChild<QWidget*>("hotkey_rec"), nullptr);
    EXPECT_TRUE(Showing("hotkey_action"));
    Press(window.get(), QKeyCombination(Qt::Key_Escape));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(AdvancedTabTest, ChipsAndTooltipsFollowALanguageChange) {
    session.cfg.Hotkey.Shortcut = "CmdOrCtrl+Space";
    OpenAdvanced();
    session.cfg.Language = "zh_CN";
    i18n::SetLocale(i18n::Locale::ZhCN);
    window->RefreshLocale();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->SelectedTab(), TabId::Advanced);
    EXPECT_EQ(Chips(), (std::vector<std::string>{"Ctrl", "Space"}));
    EXPECT_EQ(RecordTip(), "Control + 空格");
    EXPECT_EQ(ClearControl()->toolTip().toStdString(), "清除");
    EXPECT_EQ(Shown("hot_corner"), "关闭");
}

}  // namespace
}  // namespace vantrel::settings
