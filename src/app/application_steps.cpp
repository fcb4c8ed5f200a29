// The program's steps: the tracker moves on, a due reminder goes out and the desk follows,
// at the ticks of a one-second grid, but only at those where something shown or kept can
// change. In between the program sleeps on one single-shot timer.
#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <chrono>

#include "app/application.h"
#include "core/debug/debug.h"
#include "core/icon/tray_icon.h"
#include "core/log/log.h"
#include "core/session/step_schedule.h"
#include "platform/clock_changes.h"
#include "ui/edgepulse/strip_window.h"
#include "ui/reminder/fullscreen.h"
#include "ui/settings/settings_window.h"
#include "ui/tray/tooltip_on_demand.h"
#include "ui/tray/xembed_icon.h"

namespace vantrel::app {

void Application::startStepping() {
    tickHooks.AfterTick = [this] {
        if (settings) settings->Tick();
    };
    tickHooks.DeliverAuto = [this](bool playSound) { return alerter && alerter->DeliverAuto(playSound); };
    tickHooks.Away = [this] { return awayWatcher && awayWatcher->AwayOrSettling(); };
    stepTimer.setSingleShot(true);
    // Precise: the step is meant for a tick of the grid, which a coarse timer may miss by
    // 5 % of a 30 s sleep.
    stepTimer.setTimerType(Qt::PreciseTimer);
    connect(&stepTimer, &QTimer::timeout, this, [this] { tickStep(clock.Now()); });
    stepGrid = clock.Monotonic();
    stepping = true;
    listenForClockChanges();
    // A window shown or hidden (the settings with their running time, the prompt, the
    // strip) changes what must follow each second.
    qApp->installEventFilter(this);
    armNextStep();
}

void Application::tickStep(Instant t) {
    session::TickStep(*sess, t, ctx.get_token(), tickHooks);
    // The desk refresh this step posted plans again once the frame is drawn; this plan
    // holds should it not come.
    armNextStep();
}

session::StepView Application::stepView() {
    session::StepView view;
    const QWidget* strip = edgePulse ? edgePulse->Widget() : nullptr;
    view.EverySecond = (trayTip != nullptr && trayTip->MustFollow()) || (settings && settings->isVisible()) ||
                       (fullscreen && fullscreen->Visible()) ||
                       (strip != nullptr && strip->isVisible() && edgePulse->Hot());
    if (tray != nullptr) {
        const int size = trayIconSize();
        const timer::Snapshot s = sess->Snapshot();
        view.RingDiffers = [this, size, s](Instant t) {
            return trayFrames.Differs(s.Mode, size,
                                      icon::trayProgress(NonNegative(t - s.SegmentSince), t, s));
        };
    }
    return view;
}

void Application::armNextStep() {
    if (!stepping || quitting || !sess) return;
    const Duration mono = clock.Monotonic();
    const Instant now = clock.Now();
    // The grid's next tick: a timer that fired a little early or late leaves the grid as it was.
    Duration intoTick = (mono - stepGrid) % session::kStepGrid;
    if (intoTick < Duration::zero()) intoTick += session::kStepGrid;
    const Duration toFirst = session::kStepGrid - intoTick;
    const int ticks = session::TicksUntilNextStep(*sess, clock, now, now + toFirst, stepView());
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(toFirst + ticks * session::kStepGrid);
    stepTimer.start(wait);
}

bool Application::edgePulseUnseen() const {
    if (awayWatcher && awayWatcher->Away()) return true;
    if (!fullscreen || !fullscreen->Visible() || !edgePulse) return false;
    const QWidget* prompt = fullscreen->Window();
    const QWidget* strip = edgePulse->Widget();
    return prompt != nullptr && strip != nullptr && prompt->geometry().contains(strip->geometry());
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The prompt came over the strip or went: the strip stops or takes up its breathing.
    if ((type == QEvent::Show || type == QEvent::Hide) && fullscreen && watched == fullscreen->Window() &&
        !stripRepaintPosted) {
        stripRepaintPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                stripRepaintPosted = false;
                if (edgePulse) edgePulse->Repaint();
            },
            Qt::QueuedConnection);
    }
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && !stepArmPosted) {
        // Once the show or hide is done, when the window's visibility says so.
        stepArmPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                stepArmPosted = false;
                armNextStep();
            },
            Qt::QueuedConnection);
    }
    // The XEmbed host resized the icon: drawn again at its new size now, not at the next step.
    if (type == QEvent::Resize && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
        watched == tray::XEmbedIconWidget())
        deskRefresh.Post();
    return false;
}

void Application::listenForClockChanges() {
    Result<std::unique_ptr<platform::ClockChanges>> listening = platform::ListenForClockChanges([this] {
        // Not a problem, so only told when asked for: a wake from sleep sets it as well.
        if (debug::Enabled()) log::Write("the wall clock was set; the next step is planned again");
        armNextStep();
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
