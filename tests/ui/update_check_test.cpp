// The update check as the user sees it: both routes checked, each row telling its outcome in
// the real check window (offscreen), the dialogs, cancelling, and the start of an update.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "../unit/update_signing.h"
#include "core/i18n/locale.h"
#include "ui/updater/update_check.h"
#include "update_test_feed.h"

namespace vantrel::updater {
namespace {

using testing::ReleaseSigner;
using testing::RunUntil;
using testing::TestFeed;

// Lets the main loop run until cond holds (the route tasks post their results to it).

QMessageBox* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) return box;
    }
    return nullptr;
}

void closeDialogs() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) box->close();
    }
    QCoreApplication::processEvents();
}

struct UpdateCheckTest : ::testing::Test {
    ReleaseSigner signer;
    std::shared_ptr<TestFeed> official = std::make_shared<TestFeed>();
    std::shared_ptr<TestFeed> mirror = std::make_shared<TestFeed>();
    std::unique_ptr<Facility> facility;
    std::unique_ptr<updater::UpdateCheck> updater;
    std::deque<std::pair<std::chrono::milliseconds, std::function<void()>>> timers;
    int updatesStarted = 0;
    FeedPtr sourceAtStart;
    bool quitting = false;
    std::shared_ptr<HighestSeen> seen;  // the facility's memory of versions; none unless a test makes one

    void SetUp() override {
        i18n::SetLocale(i18n::Locale::EnUS);
        make(true);
    }
    void TearDown() override {
        updater.reset();
        closeDialogs();
    }
    void make(bool releaseBuild) {
        updater.reset();
        FacilitySettings s;
        s.releaseBuild = releaseBuild;
        s.defaultFeedURL = "https://releases.example/vantrel-releases/updates/update-windows-amd64.json";
        s.publicKey = signer.PublicKeyBase64();
        s.platform = "windows-amd64";
        s.runningVersion = "0.6.5";
        s.installWritable = true;
        facility = std::make_unique<Facility>(
            s, [this](const std::string&) { return official; }, seen);
        Options o;
        o.Quitting = [this] { return quitting; };
        o.Updates = facility.get();
        o.MirrorFeed = [this] { return mirror; };
        o.After = [this](std::chrono::milliseconds d, std::function<void()> step) {
            timers.emplace_back(d, std::move(step));
        };
        o.StartUpdate = [this] {
            ++updatesStarted;
            sourceAtStart = facility->Source();
        };
        updater = std::make_unique<updater::UpdateCheck>(std::move(o));
        updater->ensureUpdateCheckWindow();
    }
    std::string release(const std::string& version) {
        return signer.Manifest("windows-amd64", version, "x").dump();
    }

    CheckWindow* win() { return updater->Window(); }
    QString text(const char* name) { return win()->findChild<QLabel*>(name)->text(); }
    QPushButton* button(const char* name) { return win()->findChild<QPushButton*>(name); }
    bool primary(const char* name) { return button(name)->property("primary").toBool(); }
    bool rowsDone() {
        return text("official-status") != "Checking…" && text("domestic-status") != "Checking…";
    }
    void fireTimer(std::chrono::milliseconds d) {
        for (auto it = timers.begin(); it != timers.end(); ++it) {
            if (it->first == d) {
                auto step = std::move(it->second);
                timers.erase(it);
                step();
                return;
            }
        }
        ADD_FAILURE() << "no timer of " << d.count() << " ms";
    }
};

TEST_F(UpdateCheckTest, OfficialNewerOffersItsRowOnly) {
    official->Serve({release("0.7.0"), {}});
    mirror->Serve({release("0.6.5"), {}});
    updater->CheckNow();
    EXPECT_TRUE(win()->isVisible()) << "a user's check shows its window at once";
    EXPECT_EQ(text("official-status"), "Checking…");
    EXPECT_FALSE(button("official-install")->isEnabled());
    EXPECT_TRUE(primary("official-install"));
    ASSERT_TRUE(RunUntil([&] { return rowsDone(); }));
    EXPECT_EQ(text("official-status"), "Version 0.7.0 available");
    EXPECT_EQ(text("domestic-status"), "Up to date");
    EXPECT_TRUE(button("official-install")->isEnabled());
    EXPECT_TRUE(primary("official-install"));
    EXPECT_FALSE(button("domestic-install")->isEnabled());
    EXPECT_FALSE(primary("domestic-install"));
    EXPECT_EQ(text("title"), "Update Available");
    EXPECT_EQ(win()->windowTitle(), "Update Available");
    EXPECT_EQ(win()->size(), QSize(400, 220));
}

TEST_F(UpdateCheckTest, OnlyTheMirrorNewerOffersTheMirror) {
    official->Serve({{}, Error("update manifest: HTTP 404")});
    mirror->Serve({release("0.7.1"), {}});
    updater->CheckNow();
    ASSERT_TRUE(RunUntil([&] { return rowsDone(); }));
    EXPECT_EQ(text("official-status"), "Couldn't check");
    EXPECT_EQ(text("domestic-status"), "Version 0.7.1 available");
    EXPECT_TRUE(button("domestic-install")->isEnabled());
    EXPECT_FALSE(button("official-install")->isEnabled());
    EXPECT_EQ(text("title"), "Update Available");

    // Update on the mirror's row: the check ends, the window goes, the update reads the mirror.
    button("domestic-install")->click();
    EXPECT_EQ(updatesStarted, 1);
    EXPECT_EQ(sourceAtStart, mirror);
    EXPECT_FALSE(win()->isVisible());
}

TEST_F(UpdateCheckTest, BothUpToDateKeepTheWindowWithTheNewestVersionLine) {
    official->Serve({release("0.6.5"), {}});
    mirror->Serve({release("0.6.4"), {}});
    updater->CheckNow();
    ASSERT_TRUE(RunUntil([&] { return rowsDone(); }));
    EXPECT_TRUE(win()->isVisible());
    EXPECT_EQ(text("official-status"), "Up to date");
    EXPECT_EQ(text("domestic-status"), "Up to date");
    EXPECT_EQ(text("summary"), "Vantrel 0.6.5 is already the newest version.");
    EXPECT_EQ(text("title"), "Check for Updates");
    EXPECT_TRUE(primary("update-check-dismiss"));
    EXPECT_FALSE(button("official-install")->isEnabled());
    EXPECT_FALSE(button("domestic-install")->isEnabled());
    button("update-check-dismiss")->click();
    EXPECT_FALSE(win()->isVisible());
}

TEST_F(UpdateCheckTest, FeedsThatFallBehindReadOutOfDateNotUpToDate) {
    seen = std::make_shared<HighestSeen>(
        "updates.toml", [](const std::filesystem::path&, std::string_view) { return Error(); });
    make(true);
    official->Serve({release("0.6.8"), {}});
    mirror->Serve({release("0.6.8"), {}});
    updater->CheckNow();
    ASSERT_TRUE(RunUntil([&] { return rowsDone(); }));
    EXPECT_EQ(text("official-status"), "Version 0.6.8 available");
    button("update-check-dismiss")->click();

    // Later both serve older releases, genuinely signed: one the running version, one newer
    // than it. Neither is "up to date", nor offered.
    official->Serve({release("0.6.5"), {}});
    mirror->Serve({release("0.6.6"), {}});
    updater->CheckNow();
    ASSERT_TRUE(RunUntil([&] { return rowsDone(); }));
    EXPECT_TRUE(win()->isVisible());
    EXPECT_EQ(openDialog(), nullptr) << "the rows tell it";
    EXPECT_EQ(text("official-status"), "Feed out of date");
    EXPECT_EQ(text("domestic-status"), "Feed out of date");
    EXPECT_EQ(text("summary"), "Checking official and China mainland mirror feeds.");
    EXPECT_EQ(text("title"), "Check for Updates");
    EXPECT_FALSE(button("official-install")->isEnabled());
    EXPECT_FALSE(button("domestic-install")->isEnabled());
    EXPECT_FALSE(primary("update-check-dismiss"));
}

TEST_F(UpdateCheckTest, BothFailingEndInTheErrorDialogForTheUserAndInSilenceOtherwise) {
    official->Serve({{}, Error("update manifest: HTTP 500")});
    mirror->Serve({release("0.7.0").substr(0, 20), {}});  // not even JSON any more
    updater->CheckNow();
    ASSERT_TRUE(RunUntil([&] { return openDialog() != nullptr; }));
    EXPECT_FALSE(win()->isVisible());
    EXPECT_EQ(openDialog()->windowTitle(), "Update Error");
    EXPECT_EQ(openDialog()->text(), "Couldn't check for updates. Please try again later.");
    closeDialogs();

    updater->ScheduleAutomatic();
    ASSERT_EQ(timers.size(), 2u);  // the first check's deadline, and the automatic check
    fireTimer(std::chrono::seconds(2));
    EXPECT_TRUE(updater->HasCheck());
    // The automatic check that failed on both routes leaves no trace.
    ASSERT_TRUE(RunUntil([&] { return !updater->HasCheck(); }));
    EXPECT_EQ(updater->Epoch(), 2u);
    EXPECT_FALSE(win()->isVisible());
    EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(UpdateCheckTest, AnAutomaticCheckOpensTheWindowWhenARouteFindsAnUpdate) {
    official->Serve({release("0.6.5"), {}});
    mirror->Serve({release("0.7.0"), {}});
    updater->ScheduleAutomatic();
    updater->ScheduleAutomatic();  // once only
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers.front().first, std::chrono::milliseconds(2000));
    EXPECT_FALSE(win()->isVisible());
    fireTimer(std::chrono::seconds(2));
    EXPECT_FALSE(win()->isVisible()) << "an automatic check is silent until it finds something";
    ASSERT_TRUE(RunUntil([&] { return win()->isVisible() && rowsDone(); }));
    EXPECT_EQ(text("domestic-status"), "Version 0.7.0 available");
}

TEST_F(UpdateCheckTest, ADevelopmentBuildNeverChecks) {
    make(false);
    updater->ScheduleAutomatic();
    EXPECT_TRUE(timers.empty());
    updater->CheckNow();
    QMessageBox* box = openDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Updates Unavailable");
    EXPECT_EQ(box->text(), "Development builds don't check for updates.");
    EXPECT_FALSE(win()->isVisible());
    EXPECT_EQ(official->Reads(), 0);
}

TEST_F(UpdateCheckTest, ASecondRequestDuringACheckOnlyBringsItsWindowForward) {
    official->Hold();
    mirror->Hold();
    updater->CheckNow();
    const std::uint64_t epoch = updater->Epoch();
    win()->hide();
    updater->CheckNow();
    EXPECT_EQ(updater->Epoch(), epoch);
    EXPECT_TRUE(win()->isVisible());
    ASSERT_TRUE(RunUntil([&] { return official->Reads() + mirror->Reads() == 1; }))
        << "the routes reach the feeds one at a time";
    // Escape cancels: the routes' late results change nothing, and the next check starts afresh.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::setActiveWindow(win());
    QCoreApplication::sendEvent(win()->focusWidget() ? win()->focusWidget() : win(), &esc);
    EXPECT_FALSE(win()->isVisible());
    EXPECT_FALSE(updater->HasCheck());
    official->Serve({release("0.7.0"), {}});
    mirror->Serve({release("0.7.0"), {}});
    // Once both routes have ended, their results have been posted (and dropped).
    ASSERT_TRUE(RunUntil([&] { return !updater->RoutesRunning(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(win()->isVisible());
    EXPECT_FALSE(updater->HasCheck());

    updater->CheckNow();
    EXPECT_GT(updater->Epoch(), epoch);
    EXPECT_EQ(text("official-status"), "Checking…");
    EXPECT_EQ(text("domestic-status"), "Checking…");
    ASSERT_TRUE(RunUntil([&] { return rowsDone(); }));
}

TEST_F(UpdateCheckTest, TheDeadlineCoversBothRoutesAndTheWaitForTheLock) {
    official->Hold();
    mirror->Hold();
    updater->CheckNow();
    // One route is in its request, the other waits for the lock that serialises them.
    ASSERT_TRUE(RunUntil([&] { return official->Reads() + mirror->Reads() == 1; }));
    EXPECT_EQ(text("official-status"), "Checking…");
    fireTimer(std::chrono::seconds(45));
    // Both fail: for the user's check, the window goes and the error dialog tells it.
    ASSERT_TRUE(RunUntil([&] { return openDialog() != nullptr; }));
    EXPECT_EQ(openDialog()->windowTitle(), "Update Error");
    EXPECT_FALSE(win()->isVisible());
    EXPECT_EQ(official->Reads() + mirror->Reads(), 1) << "the waiting route never reached its feed";
}

TEST_F(UpdateCheckTest, ACloseRequestCancelsAndHidesUnlessTheApplicationQuits) {
    official->Hold();
    mirror->Hold();
    updater->CheckNow();
    EXPECT_FALSE(win()->close());
    EXPECT_FALSE(win()->isVisible());
    official->Serve({release("0.7.0"), {}});
    mirror->Serve({release("0.7.0"), {}});
    updater->CheckNow();
    EXPECT_TRUE(win()->isVisible());
    quitting = true;
    EXPECT_TRUE(win()->close());
}

TEST_F(UpdateCheckTest, FollowsALanguageChange) {
    official->Serve({release("0.6.5"), {}});
    mirror->Serve({release("0.6.5"), {}});
    updater->CheckNow();
    ASSERT_TRUE(RunUntil([&] { return rowsDone(); }));
    i18n::SetLocale(i18n::Locale::ZhCN);
    updater->RefreshLocale();
    EXPECT_EQ(win()->windowTitle(), "检查更新");
    EXPECT_EQ(text("official-status"), "已是最新");
    EXPECT_EQ(button("update-check-dismiss")->text(), "确定");
    i18n::SetLocale(i18n::Locale::EnUS);
}

}  // namespace
}  // namespace vantrel::updater
