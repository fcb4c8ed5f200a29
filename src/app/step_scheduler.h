// The program's steps: the tracker moves on, a due reminder goes out and the desk follows,
// at the ticks of a one-second grid, but only at those where something shown or kept can
// change. In between the program sleeps on one single-shot timer, planned again after every
// step and change, when a window shows or hides, and when the wall clock is set.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

#include "core/session/session.h"
#include "core/session/step_schedule.h"
#include "core/session/tick_step.h"
#include "core/time/clock.h"

namespace vantrel::platform {
class ClockChanges;
}

namespace vantrel::app {

struct StepSchedulerOptions {
    session::Session* Session = nullptr;  // not owned; outlives the scheduler
    const vantrel::Clock* Clock = nullptr;
    std::stop_token Stop;  // a step does nothing once it is requested
    session::TickHooks Hooks;
    // What is on screen for a snapshot of the session; the view may read the snapshot only
    // while the plan is made.
    std::function<session::StepView(const timer::Snapshot&)> View;
    std::function<bool()> Quitting;  // may be empty; no step is planned once it is true
};

class StepScheduler final : public QObject {
public:
    explicit StepScheduler(StepSchedulerOptions options);
    ~StepScheduler() override;

    // The grid counts from now; the wall clock and every window's showing and hiding are
    // listened to, and the first step is planned.
    void Start();
    // No step runs or is planned any more: the quit.
    void Stop();

    // One step at t, then the plan for the next.
    void Step(Instant t);
    // Plans the next step: at the first tick of the grid at which anything shown or kept can
    // change. The second form is the desk refresh's, with the snapshot it drew.
    void Arm();
    void Arm(const timer::Snapshot& s);

    // How long the program sleeps before its next step; empty while it plans none.
    std::optional<std::chrono::milliseconds> NextStepIn() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listenForClockChanges();

    StepSchedulerOptions opts;
    QTimer timer;
    Duration grid{};  // the monotonic instant the grid of steps counts from
    bool stepping = false;
    bool armPosted = false;
    std::unique_ptr<platform::ClockChanges> clockChanges;
};

}  // namespace vantrel::app
