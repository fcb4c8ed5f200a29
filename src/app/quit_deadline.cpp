#include "app/quit_deadline.h"

#include <thread>
#include <utility>

namespace vantrel::app {

QuitDeadline::QuitDeadline(std::chrono::milliseconds l, std::function<void()> lateStep, Sleep s)
    : limit(l), late(std::move(lateStep)), sleep(std::move(s)) {
    if (!sleep) sleep = [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
}

void QuitDeadline::Start() {
    std::call_once(started, [this] {
        // Detached: a quit that ends in time ends the process, and this thread with it.
        std::thread([limit = limit, late = late, sleep = sleep] {
            sleep(limit);
            late();
        }).detach();
    });
}

}  // namespace vantrel::app
