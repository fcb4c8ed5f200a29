#include "ui/notify_guide/guide.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/i18n/locale.h"
#include "core/log/log.h"

namespace vantrel::guide {
namespace {

class FakeGuideSession final : public session::GuideSession {
public:
    config::Config cfg = config::Default();
    int dismissCalls = 0;
    config::Config Config() const override { return cfg; }
    void DismissNotifGuide() override {
        ++dismissCalls;
        cfg.NotifGuideDismissed = true;
    }
};

class GuideTest : public ::testing::Test {
protected:
    void SetUp() override { i18n::SetLocale(i18n::Locale::EnUS); }

    Options Make() {
        Options o;
        o.Session = &session;
        o.Parent = [this] { return parentShown ? &parent : nullptr; };
        o.Quitting = [this] { return quitting; };
        o.ShouldPrompt = [this] {
            ++probes;
            return blocked.load();
        };
        o.OpenSettings = [this] { ++opened; };
        o.RunDialog = [this](QWidget* owner) {
            ++dialogs;
            owners.push_back(owner);
            if (onDialog) onDialog();
            return choice;
        };
        return o;
    }
    // Lets the background check hand its step to this (main) thread and finish.
    static void Settle(const Guide& g) {
        QElapsedTimer guard;
        guard.start();
        while (g.Checking() && guard.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
    }

    FakeGuideSession session;
    QWidget parent;
    bool parentShown = true;
    bool quitting = false;
    std::atomic<bool> blocked{true};
    std::atomic<int> probes{0};
    int opened = 0;
    int dialogs = 0;
    std::vector<QWidget*> owners;
    Choice choice = ChoiceNone;
    std::function<void()> onDialog;
};

TEST_F(GuideTest, ShowsOnlyWhenNotificationsAreKnownToBeOff) {
    struct Case {
        const char* name;
        bool dismissed, hasParent, blocked, quitting;
        int probes, dialogs;
    } cases[] = {
        {"blocked", false, true, true, false, 1, 1},
        {"unknown or allowed", false, true, false, false, 1, 0},
        {"dismissed before", true, true, true, false, 0, 0},
        {"no settings window", false, false, true, false, 0, 0},
        {"quitting", false, true, true, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probes = 0;
        dialogs = 0;
        session.cfg.NotifGuideDismissed = c.dismissed;
        parentShown = c.hasParent;
        blocked = c.blocked;
        quitting = c.quitting;
        Guide g(Make());
        g.MaybeShow();
        Settle(g);
        EXPECT_EQ(probes.load(), c.probes);
        EXPECT_EQ(dialogs, c.dialogs);
    }
}

TEST_F(GuideTest, DontShowAgainIsStoredAndSilencesTheGuideForGood) {
    choice = ChoiceDismiss;
    Guide g(Make());
    g.MaybeShow();
    Settle(g);
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(owners.size(), 1u);
    EXPECT_EQ(owners[0], &parent);  // owned by the settings window
    EXPECT_EQ(session.dismissCalls, 1);
    g.MaybeShow();
    Settle(g);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(opened, 0);
}

TEST_F(GuideTest, OpenSystemSettingsOpensThePageAndKeepsTheGuideArmed) {
    choice = ChoiceOpenSettings;
    Guide g(Make());
    g.MaybeShow();
    Settle(g);
    g.MaybeShow();
    Settle(g);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(session.dismissCalls, 0);
}

TEST_F(GuideTest, SettingsShownAgainWhileTheDialogIsOpenDoesNotOpenASecondOne) {
    Guide* guide = nullptr;
    onDialog = [&] {
        EXPECT_TRUE(guide->Busy());
        guide->MaybeShow();  // the settings window shown twice quickly
        guide->MaybeShow();
        QCoreApplication::processEvents();
    };
    Guide g(Make());
    guide = &g;
    g.MaybeShow();
    Settle(g);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(g.Busy());
}

TEST_F(GuideTest, DialogOffersBothButtonsInOrderAndReportsThePressedOne) {
    for (Choice want : {ChoiceOpenSettings, ChoiceDismiss}) {
        std::vector<std::string> buttons;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            for (QAbstractButton* b : box->buttons())
                buttons.push_back(b->text().toStdString());
            box->buttons().at(want)->click();
        });
        EXPECT_EQ(ShowDialog(&parent), want);
        EXPECT_EQ(title.toStdString(), "Enable notifications");
        EXPECT_EQ(buttons, (std::vector<std::string>{"Open System Settings", "Don't show again"}));
    }
}

// In debug mode the log tells the buttons in the order they stand on screen: what an
// end-to-end run checks where the box cannot be looked into (the Windows build under Wine).
TEST_F(GuideTest, DebugLogTellsTheButtonsLeftToRight) {
    std::vector<std::string> lines;
    log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    setenv("VANTREL_DEBUG", "1", 1);
    // Clicked a turn later than the dialog's own zero timer, which writes the line.
    QTimer::singleShot(0, [] {
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->buttons().at(ChoiceDismiss)->click();
        });
    });
    EXPECT_EQ(ShowDialog(&parent), ChoiceDismiss);
    unsetenv("VANTREL_DEBUG");
    log::SetSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "guide: shown with the buttons [Open System Settings] [Don't show again]"}));
}

}  // namespace
}  // namespace vantrel::guide
