#include "app/step_scheduler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QWidget>

#include "core/debug/debug.h"
#include "core/log/log.h"
#include "platform/clock_changes.h"

namespace vantrel::app {

StepScheduler::StepScheduler(StepSchedulerOptions options) : opts(std::move(options)) {
    timer.setSingleShot(true);
    // Precise: the step is meant for a tick of the grid, which a coarse timer may miss by
    // 5 % of a 30 s sleep.
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, [this] { Step(opts.Clock->Now()); });
}

StepScheduler::~StepScheduler() = default;

void StepScheduler::Start() {
    grid = opts.Clock->Monotonic();
    stepping = true;
    listenForClockChanges();
    // A window shown or hidden (the settings with their running time, the prompt, the
    // strip) changes what must follow each second.
    qApp->installEventFilter(this);
    Arm();
}

void StepScheduler::Stop() {
    stepping = false;
    timer.stop();
}

void StepScheduler::Step(Instant t) {
    session::TickStep(*opts.Session, t, opts.Stop, opts.Hooks);
    // The desk refresh this step posted plans again once the frame is drawn; this plan
    // holds should it not come.
    Arm();
}

void StepScheduler::Arm() {
    if (!stepping || (opts.Quitting && opts.Quitting())) return;
    Arm(opts.Session->Snapshot());
}

void StepScheduler::Arm(const timer::Snapshot& s) {
    if (!stepping || (opts.Quitting && opts.Quitting())) return;
    const Duration mono = opts.Clock->Monotonic();
    const Instant now = opts.Clock->Now();
    // The grid's next tick: a timer that fired a little early or late leaves the grid as it was.
    Duration intoTick = (mono - grid) % session::kStepGrid;
    if (intoTick < Duration::zero()) intoTick += session::kStepGrid;
    const Duration toFirst = session::kStepGrid - intoTick;
    const session::StepView view = opts.View ? opts.View(s) : session::StepView{};
    const int ticks = session::TicksUntilNextStep(*opts.Session, s, *opts.Clock, now, now + toFirst, view);
    timer.start(std::chrono::ceil<std::chrono::milliseconds>(toFirst + ticks * session::kStepGrid));
}

std::optional<std::chrono::milliseconds> StepScheduler::NextStepIn() const {
    if (!timer.isActive()) return std::nullopt;
    return std::chrono::milliseconds(timer.interval());
}

bool StepScheduler::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && !armPosted) {
        // Once the show or hide is done, when the window's visibility says so.
        armPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                armPosted = false;
                Arm();
            },
            Qt::QueuedConnection);
    }
    return false;
}

void StepScheduler::listenForClockChanges() {
    Result<std::unique_ptr<platform::ClockChanges>> listening = platform::ListenForClockChanges([this] {
        // Not a problem, so only told when asked for: a wake from sleep sets it as well.
        if (debug::Enabled()) log::Write("the wall clock was set; the next step is planned again");
        Arm();
    });
    if (!listening.ok()) {
        log::Write(listening.error.Message() + "; a clock set is noticed at the next step, within 30 s");
        return;
    }
    clockChanges = std::move(listening.value);
    if (clockChanges->Descriptor() < 0) return;
    auto* notifier = new QSocketNotifier(clockChanges->Descriptor(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
        if (clockChanges && !clockChanges->Readable()) notifier->setEnabled(false);
    });
}

}  // namespace vantrel::app
