#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/config/config_file.h"
#include "core/reminder/pause_file.h"
#include "core/session/session.h"
#include "test_support.h"
#include "tracker_harness.h"

namespace vantrel::session {
namespace {

using config::Action;
using config::Corner;
using config::CornerModifier;
using config::EdgeSide;
using config::ReminderStyle;
using testing::At;

class FakeAutoStart final : public AutoStart {
public:
    bool Enabled() override { return registered; }
    Error Install() override {
        ++installs;
        if (failInstall) return Error("registration refused");
        registered = true;
        return {};
    }
    Error Uninstall() override {
        if (failUninstall) return Error("entry is locked");
        registered = false;
        return {};
    }
    bool registered = false;
    bool failInstall = false;
    bool failUninstall = false;
    int installs = 0;
};

// A session over a scratch directory that counts config saves and records reports.
class SessionHarness {
public:
    explicit SessionHarness(config::Config cfg = config::Default()) : clock(At("2025-03-07T09:00:00+08:00")) {
        Start(cfg);
    }
    // The program starts (again) over the same directory; reading the files is no save.
    void Start(const config::Config& cfg) {
        session.reset();
        SessionEnv env;
        env.tracker = testing::StateIn(clock, dir);
        env.configDir = [this] {
            ++saves;
            return Result<std::filesystem::path>{dir.path(), {}};
        };
        env.writeFile = [this](const std::filesystem::path& file, std::string_view content) {
            return writeFile(file, content);
        };
        env.autoStart = &autoStart;
        session = std::make_unique<Session>([this](const timer::Snapshot&) { ++hookCalls; }, cfg, env);
        session->hooks.OnChange = [this](ChangeKind k) { kinds.push_back(k); };
        saves = 0;
    }
    config::Config OnDisk() const {
        return config::Decode(testing::ReadText(dir.path() / config::kConfigFileName));
    }

    testing::TempDir dir;
    testing::FakeClock clock;
    FakeAutoStart autoStart;
    fsio::FileWriter writeFile = testing::PlainWriteFile;  // swapped by tests that make saves fail
    int saves = 0;
    int hookCalls = 0;
    std::vector<ChangeKind> kinds;
    std::unique_ptr<Session> session;
};

TEST(SessionSetters, NormaliseSaveAndReportAsEachPreferenceRequires) {
    using Check = std::function<bool(const config::Config&)>;
    struct Case {
        const char* name;
        std::function<void(Session&)> set;
        Check stored;
        int saves;
        std::optional<ChangeKind> kind;
    } cases[] = {
        {"language lower-case is not a locale", [](Session& s) { s.SetLanguage("zh_cn"); },
         [](auto& c) { return c.Language.empty(); }, 1, ChangeLanguage},
        {"language other locale follows the system", [](Session& s) { s.SetLanguage("fr_FR"); },
         [](auto& c) { return c.Language.empty(); }, 1, ChangeLanguage},
        {"language exact", [](Session& s) { s.SetLanguage("zh_CN"); },
         [](auto& c) { return c.Language == "zh_CN"; }, 1, ChangeLanguage},
        {"work target", [](Session& s) { s.SetFocusTarget(45min); },
         [](auto& c) { return c.FocusTarget == 45min; }, 1, ChangeSchedule},
        {"repeat", [](Session& s) { s.SetRepeatNotify(5min); },
         [](auto& c) { return c.RepeatNotify == 5min; }, 1, ChangeSchedule},
        {"sound saved even when equal", [](Session& s) { s.SetBreakSound(true); },
         [](auto& c) { return c.BreakSound; }, 1, ChangeGeneral},
        {"style equal is skipped", [](Session& s) { s.SetBreakReminderStyle(ReminderStyle::Notification); },
         [](auto& c) { return c.BreakReminderStyle == ReminderStyle::Notification; }, 0, std::nullopt},
        {"style fullscreen", [](Session& s) { s.SetBreakReminderStyle(ReminderStyle::Fullscreen); },
         [](auto& c) { return c.BreakReminderStyle == ReminderStyle::Fullscreen; }, 1, ChangeGeneral},
        {"unlock off the table becomes 200ms, equal so skipped",
         [](Session& s) { s.SetFullscreenUnlock(1200ms); },
         [](auto& c) { return c.FullscreenUnlock == 200ms; }, 0, std::nullopt},
        {"unlock 1.5s", [](Session& s) { s.SetFullscreenUnlock(1500ms); },
         [](auto& c) { return c.FullscreenUnlock == 1500ms; }, 1, ChangeGeneral},
        {"unlock equal below a millisecond is skipped",
         [](Session& s) { s.SetFullscreenUnlock(200ms + 300us); },
         [](auto& c) { return c.FullscreenUnlock == 200ms; }, 0, std::nullopt},
        {"hotkey trimmed, saved even when equal", [](Session& s) { s.SetHotkey("  CmdOrCtrl+Shift+B "); },
         [](auto& c) { return c.Hotkey.Shortcut == "CmdOrCtrl+Shift+B"; }, 1, ChangeTriggers},
        {"hotkey action", [](Session& s) { s.SetHotkeyAction(Action::Break); },
         [](auto& c) { return c.Hotkey.Action == Action::Break; }, 1, ChangeTriggers},
        {"hotkey action equal is skipped", [](Session& s) { s.SetHotkeyAction(Action::Toggle); },
         [](auto& c) { return c.Hotkey.Action == Action::Toggle; }, 0, std::nullopt},
        {"corner", [](Session& s) { s.SetHotCorner(Corner::TopLeft); },
         [](auto& c) { return c.HotCorner.Corner == Corner::TopLeft; }, 1, ChangeTriggers},
        {"corner equal is skipped", [](Session& s) { s.SetHotCorner(Corner::Off); },
         [](auto& c) { return c.HotCorner.Corner == Corner::Off; }, 0, std::nullopt},
        {"corner action", [](Session& s) { s.SetHotCornerAction(Action::Focus); },
         [](auto& c) { return c.HotCorner.Action == Action::Focus; }, 1, ChangeTriggers},
        {"corner modifier", [](Session& s) { s.SetHotCornerModifier(CornerModifier::Alt); },
         [](auto& c) { return c.HotCorner.Modifier == CornerModifier::Alt; }, 1, ChangeTriggers},
        {"corner modifier equal is skipped", [](Session& s) { s.SetHotCornerModifier(CornerModifier::Off); },
         [](auto& c) { return c.HotCorner.Modifier == CornerModifier::Off; }, 0, std::nullopt},
        {"trigger feedback saved even when equal", [](Session& s) { s.SetTriggerFeedback(false); },
         [](auto& c) { return !c.TriggerFeedback; }, 1, ChangeGeneral},
        {"edge pulse", [](Session& s) { s.SetEdgePulse(true); }, [](auto& c) { return c.EdgePulse.Enabled; },
         1, ChangeGeneral},
        {"edge pulse equal is skipped", [](Session& s) { s.SetEdgePulse(false); },
         [](auto& c) { return !c.EdgePulse.Enabled; }, 0, std::nullopt},
        {"placement offset raised to 0, not reported",
         [](Session& s) { s.SetEdgePulsePlacement(EdgeSide::Left, -10); },
         [](auto& c) { return c.EdgePulse.Side == EdgeSide::Left && c.EdgePulse.OffsetY == 0; }, 1,
         std::nullopt},
        {"placement side alone changes it", [](Session& s) { s.SetEdgePulsePlacement(EdgeSide::Left, 80); },
         [](auto& c) { return c.EdgePulse.Side == EdgeSide::Left && c.EdgePulse.OffsetY == 80; }, 1,
         std::nullopt},
        {"placement equal is skipped", [](Session& s) { s.SetEdgePulsePlacement(EdgeSide::Right, 80); },
         [](auto& c) { return c.EdgePulse.Side == EdgeSide::Right && c.EdgePulse.OffsetY == 80; }, 0,
         std::nullopt},
        {"guide dismissed", [](Session& s) { s.DismissNotifGuide(); },
         [](auto& c) { return c.NotifGuideDismissed; }, 1, std::nullopt},
        {"hold while busy off", [](Session& s) { s.SetHoldWhileBusy(false); },
         [](auto& c) { return !c.Reminders.HoldWhileBusy; }, 1, ChangeGeneral},
        {"hold while busy equal is skipped", [](Session& s) { s.SetHoldWhileBusy(true); },
         [](auto& c) { return c.Reminders.HoldWhileBusy; }, 0, std::nullopt},
        {"snooze from the select", [](Session& s) { s.SetSnooze(15min); },
         [](auto& c) { return c.Reminders.Snooze == 15min; }, 1, ChangeGeneral},
        {"snooze longer than an hour is lowered", [](Session& s) { s.SetSnooze(3h); },
         [](auto& c) { return c.Reminders.Snooze == 60min; }, 1, ChangeGeneral},
        {"snooze of nothing is raised to a minute", [](Session& s) { s.SetSnooze(0s); },
         [](auto& c) { return c.Reminders.Snooze == 1min; }, 1, ChangeGeneral},
        {"snooze equal is skipped", [](Session& s) { s.SetSnooze(5min); },
         [](auto& c) { return c.Reminders.Snooze == 5min; }, 0, std::nullopt},
        {"tray hint twice writes once",
         [](Session& s) {
             s.MarkTrayHintShown();
             s.MarkTrayHintShown();
         },
         [](auto& c) { return c.TrayHintShown; }, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionHarness h;
        c.set(*h.session);
        EXPECT_TRUE(c.stored(h.session->Config()));
        EXPECT_EQ(h.saves, c.saves);
        if (c.saves > 0) {
            EXPECT_TRUE(c.stored(h.OnDisk()));
        }
        if (c.kind) {
            EXPECT_EQ(h.kinds, std::vector<ChangeKind>{*c.kind});
        } else {
            EXPECT_TRUE(h.kinds.empty());
        }
    }
}

TEST(SessionSchedule, TrackerSeesTheNewTargetBeforeTheChangeIsReported) {
    SessionHarness h;
    h.clock.Advance(25min);
    std::optional<bool> pendingWhenReported;
    h.session->hooks.OnChange = [&](ChangeKind) { pendingWhenReported = h.session->PendingTargetAlert(); };
    h.session->SetFocusTarget(20min);
    // 25 minutes into Focus, a 20-minute target counts as reminded now: nothing is pending.
    ASSERT_TRUE(pendingWhenReported.has_value());
    EXPECT_FALSE(*pendingWhenReported);
    EXPECT_EQ(h.session->Snapshot().FocusTarget, 20min);
    EXPECT_GE(h.hookCalls, 1);
}

TEST(SessionSnapshot, PendingAlertFollowsEveryTrackerReportButNotASync) {
    SessionHarness h;
    h.clock.Advance(30min);
    h.session->SyncSnapshot();
    EXPECT_FALSE(h.session->PendingTargetAlert());
    h.session->Tracker().Tick(h.clock.Now());
    EXPECT_TRUE(h.session->PendingTargetAlert());
    h.session->Tracker().MarkFocusTargetAlerted();
    h.session->StartBreak();
    EXPECT_FALSE(h.session->PendingTargetAlert());
    EXPECT_EQ(h.session->Snapshot().Mode, timer::ModeBreak);
}

TEST(SessionPause, APauseOutlivesARestartAndResumeForgetsIt) {
    SessionHarness h;
    h.session->PauseReminders(reminder::PauseLength::Hour1);
    EXPECT_EQ(h.kinds, std::vector<ChangeKind>{ChangeGeneral});
    h.clock.Advance(20min);
    h.Start(config::Default());
    EXPECT_TRUE(h.session->Pause().Until.Equal(At("2025-03-07T10:00:00+08:00")));

    h.session->ResumeReminders();
    EXPECT_FALSE(h.session->Pause().Active());
    EXPECT_FALSE(std::filesystem::exists(h.dir.path() / reminder::kPauseFileName));
    h.Start(config::Default());
    EXPECT_FALSE(h.session->Pause().Active());
}

TEST(SessionPause, AClockSetBackRebasesThePauseOnDisk) {
    SessionHarness h;
    h.session->PauseReminders(reminder::PauseLength::Minutes30);
    h.clock.Set(At("2025-03-07T07:00:00+08:00"));
    EXPECT_TRUE(h.session->SettlePause(h.clock.Now()));
    h.Start(config::Default());
    EXPECT_TRUE(h.session->Pause().Until.Equal(At("2025-03-07T07:30:00+08:00")));
}

TEST(SessionPause, AnUnreadablePauseFileMeansNotPausedAndIsLogged) {
    SessionHarness h;
    testing::WriteText(h.dir.path() / reminder::kPauseFileName, "since = 'yesterday'\n");
    testing::LogCapture log;
    h.Start(config::Default());
    EXPECT_FALSE(h.session->Pause().Active());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("pause"), std::string::npos) << log.lines[0];
}

TEST(SessionAutoStart, FailedRegistrationTurnsTheSettingOffAndReportsTheError) {
    SessionHarness h;
    h.autoStart.failInstall = true;
    Error err = h.session->SetAutoStart(true);
    EXPECT_TRUE(err);
    EXPECT_FALSE(h.session->Config().AutoStart);
    EXPECT_FALSE(h.OnDisk().AutoStart);
    EXPECT_EQ(h.saves, 2);
    EXPECT_EQ(h.kinds, std::vector<ChangeKind>{ChangeGeneral});
}

TEST(SessionAutoStart, StartUpRestoresARegistrationRemovedOutsideTheProgram) {
    SessionHarness h;  // AutoStart is on by default, nothing is registered
    EXPECT_TRUE(h.session->AutoStartChecked());
    EXPECT_FALSE(h.session->EnsureAutoStart());
    EXPECT_TRUE(h.autoStart.registered);
    EXPECT_FALSE(h.session->EnsureAutoStart());
    EXPECT_EQ(h.autoStart.installs, 1);  // already registered: nothing to do
    EXPECT_TRUE(h.kinds.empty());

    h.autoStart.registered = false;
    h.autoStart.failInstall = true;
    EXPECT_TRUE(h.session->EnsureAutoStart());
    EXPECT_FALSE(h.session->Config().AutoStart);
    EXPECT_FALSE(h.OnDisk().AutoStart);
    EXPECT_FALSE(h.session->AutoStartChecked());
}

TEST(SessionAutoStart, TurningOffUnregistersAndARegistrationMadeElsewhereStillShows) {
    SessionHarness h;
    ASSERT_FALSE(h.session->SetAutoStart(true));
    EXPECT_FALSE(h.session->SetAutoStart(false));
    EXPECT_FALSE(h.autoStart.registered);
    EXPECT_FALSE(h.session->AutoStartChecked());
    h.autoStart.registered = true;
    EXPECT_TRUE(h.session->AutoStartChecked());
}

TEST(SessionAutoStart, AnUnregistrationThatFailsIsLogged) {
    SessionHarness h;
    ASSERT_FALSE(h.session->SetAutoStart(true));
    h.autoStart.failUninstall = true;
    testing::LogCapture log;
    EXPECT_FALSE(h.session->SetAutoStart(false));  // turning off reports no error by design
    EXPECT_FALSE(h.session->Config().AutoStart);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("entry is locked"), std::string::npos) << log.lines[0];
}

TEST(SessionSave, AFailingSaveKeepsTheValueAndIsLoggedOnceUntilItWorksAgain) {
    SessionHarness h;
    h.writeFile = [](const std::filesystem::path&, std::string_view) {
        return Error("read-only file system");
    };
    testing::LogCapture log;
    h.session->SetFocusTarget(45min);
    h.session->SetBreakSound(false);
    h.session->SetTriggerFeedback(true);
    EXPECT_EQ(h.session->Config().FocusTarget, 45min);
    EXPECT_FALSE(std::filesystem::exists(h.dir.path() / config::kConfigFileName));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("config.toml"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("read-only file system"), std::string::npos) << log.lines[0];

    h.writeFile = testing::PlainWriteFile;
    h.session->SetRepeatNotify(5min);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("succeeded again after 3 failed attempts"), std::string::npos)
        << log.lines[1];
    config::Config onDisk = h.OnDisk();
    EXPECT_EQ(onDisk.FocusTarget, 45min);  // every change made while failing reached the disk with it
    EXPECT_TRUE(onDisk.TriggerFeedback);
    EXPECT_EQ(onDisk.RepeatNotify, 5min);
}

}  // namespace
}  // namespace vantrel::session
