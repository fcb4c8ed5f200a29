// The X11 tests' wait: the main loop runs until a condition holds, with a deadline that only
// guards against a hang.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

namespace vantrel::testing {

// Runs the main loop until done() holds; false if it still does not after 10 s.
inline bool runUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace vantrel::testing
