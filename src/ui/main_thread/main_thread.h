// Crossing to the UI main thread: "post a step" hands it over and goes on; "run a step
// and wait" runs it directly on the main thread, or waits for the main loop to run it.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <chrono>
#include <functional>
#include <future>
#include <stop_token>

namespace vantrel::ui {

inline void PostToMain(std::function<void()> step) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(step), Qt::QueuedConnection);
}

// Returns false when the step could not run because `stop` was requested first. Unlike a
// blocking queued call, a background task waiting here cannot deadlock a main thread that
// is joining it during quit.
inline bool RunOnMainAndWait(std::stop_token stop, std::function<void()> step) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return false;
    if (QThread::currentThread() == app->thread()) {
        step();
        return true;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    QMetaObject::invokeMethod(
        app,
        [done, step = std::move(step)] {
            step();
            done->set_value();
        },
        Qt::QueuedConnection);
    while (finished.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        if (stop.stop_requested()) return false;
    }
    return true;
}

}  // namespace vantrel::ui
