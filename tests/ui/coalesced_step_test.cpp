// The desk refresh as the application wires it: the tracker's change callback, which runs
// with the tracker's mutex held, only asks for a refresh; the refresh runs later on the main
// thread, once for every change made before it, and may call back into the session and the
// tracker.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <thread>

#include "../unit/test_support.h"
#include "../unit/tracker_harness.h"
#include "core/config/config.h"
#include "core/session/session.h"
#include "ui/main_thread/coalesced_step.h"

namespace vantrel::ui {
namespace {

using std::chrono_literals::operator""s;

class DeskRefresh : public ::testing::Test {
protected:
    DeskRefresh() : clock(testing::At("2025-03-07T09:00:00+08:00")) {
        session::SessionEnv env;
        env.tracker = testing::StateIn(clock, dir);
        sess = std::make_unique<session::Session>([this](const timer::Snapshot&) { refresh.Post(); },
                                                  config::Default(), env);
    }

    // What the application's refresh does with the session, plus one toggle from inside it.
    void refreshDesk() {
        ++refreshes;
        ranOn = QThread::currentThread();
        seen = sess->Tracker().Snapshot();
        sess->SyncSnapshot();
        if (toggleOnce) {
            toggleOnce = false;
            sess->ToggleManual();
        }
    }

    testing::TempDir dir;
    testing::FakeClock clock;
    QObject context;
    CoalescedStep refresh{&context, [this] { refreshDesk(); }};
    std::unique_ptr<session::Session> sess;
    int refreshes = 0;
    bool toggleOnce = false;
    timer::Snapshot seen;
    QThread* ranOn = nullptr;
};

TEST_F(DeskRefresh, ChangesOnlyAskAndOneRefreshFollowsThemAll) {
    QCoreApplication::processEvents();
    refreshes = 0;
    for (int i = 0; i < 3; ++i) {
        clock.Advance(1s);
        sess->Tracker().Tick(clock.Now());
    }
    sess->ToggleManual();
    EXPECT_EQ(refreshes, 0) << "the refresh ran inside the tracker's callback";
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(seen.Mode, timer::ModeBreak);
}

TEST_F(DeskRefresh, ARefreshThatChangesTheTrackerFinishesAndAsksForOneMore) {
    QCoreApplication::processEvents();
    refreshes = 0;
    toggleOnce = true;
    sess->Tracker().Tick(clock.Now());
    QCoreApplication::processEvents();  // the refresh toggles: Break
    QCoreApplication::processEvents();  // and refreshes once more for its own change
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(sess->Snapshot().Mode, timer::ModeBreak);
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 2);
}

TEST_F(DeskRefresh, ChangesFromAnotherThreadRefreshOnTheMainThread) {
    QCoreApplication::processEvents();
    refreshes = 0;
    std::thread([this] { refresh.Post(); }).join();
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST_F(DeskRefresh, NoRefreshRunsOnceItsContextIsGone) {
    auto shortLived = std::make_unique<QObject>();
    int runs = 0;
    CoalescedStep step(shortLived.get(), [&runs] { ++runs; });
    step.Post();
    shortLived.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace vantrel::ui
