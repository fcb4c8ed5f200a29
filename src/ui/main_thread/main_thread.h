// Crossing to the UI main thread: "post a step" hands it over and goes on; "run a step
// and wait" runs it directly on the main thread, or waits for the main loop to run it.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>

namespace vantrel::ui {
namespace detail {

// Held by a thread while it posts a step, and taken by the main thread before it touches
// one, so the step reaches the main thread whole through this mutex. Qt's event queue
// orders the two as well, but Qt is not built with ThreadSanitizer, which sees only this.
inline std::mutex& handoffMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace detail

inline void PostToMain(std::function<void()> step) {
    std::lock_guard posting(detail::handoffMutex());
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [step = std::move(step)] {
            { std::lock_guard handedOver(detail::handoffMutex()); }
            step();
        },
        Qt::QueuedConnection);
}

// Posts a step to run on target's thread; it is dropped if target is destroyed first.
inline void PostTo(QObject* target, std::function<void()> step) {
    std::lock_guard posting(detail::handoffMutex());
    QMetaObject::invokeMethod(
        target,
        [step = std::move(step)] {
            { std::lock_guard handedOver(detail::handoffMutex()); }
            step();
        },
        Qt::QueuedConnection);
}

// Returns false when the step did not run because `stop` was requested while it was still
// queued; it is then dropped, never run late. A step the main thread has begun is waited
// for, so it never outlives what its caller lent it. Unlike a blocking queued call, a
// background task waiting here cannot deadlock a main thread that is joining it during
// quit: the stop wakes the wait at once.
inline bool RunOnMainAndWait(std::stop_token stop, std::function<void()> step) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return false;
    if (QThread::currentThread() == app->thread()) {
        step();
        return true;
    }
    // The state is guarded by the hand-off mutex, which the wait below releases.
    struct Handoff {
        std::condition_variable_any changed;
        enum { Queued, Running, Done, Dropped } state = Queued;
    };
    auto handoff = std::make_shared<Handoff>();
    std::unique_lock lock(detail::handoffMutex());
    QMetaObject::invokeMethod(
        app,
        [handoff, step = std::move(step)] {
            {
                std::lock_guard running(detail::handoffMutex());
                if (handoff->state == Handoff::Dropped) return;
                handoff->state = Handoff::Running;
            }
            step();
            {
                std::lock_guard done(detail::handoffMutex());
                handoff->state = Handoff::Done;
            }
            handoff->changed.notify_all();
        },
        Qt::QueuedConnection);
    handoff->changed.wait(lock, stop, [&] { return handoff->state == Handoff::Done; });
    if (handoff->state == Handoff::Queued) {
        handoff->state = Handoff::Dropped;
        return false;
    }
    // Running: the main thread is inside the step (so not joining this task); let it finish.
    handoff->changed.wait(lock, [&] { return handoff->state == Handoff::Done; });
    return true;
}

}  // namespace vantrel::ui
