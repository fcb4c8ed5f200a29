// A quit that has begun ends the process within a deadline. The day is kept first thing in
// the quit; what comes after it (windows, the tray icon, the system listeners, the libraries'
// own shutdown) waits on the system, and under Wine one such wait was seen to last for good.
// A program that does not end holds up the update waiting for it, and its next start.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>

namespace vantrel::app {

inline constexpr std::chrono::milliseconds kQuitDeadline = std::chrono::seconds(20);

class QuitDeadline {
public:
    using Sleep = std::function<void(std::chrono::milliseconds)>;
    // late runs on a thread of its own once limit has passed since Start; it is expected to
    // end the process. sleep is injected by tests.
    QuitDeadline(std::chrono::milliseconds limit, std::function<void()> late, Sleep sleep = {});
    // Starts counting on a detached thread, which the process's end takes with it; a second
    // call does nothing.
    void Start();

private:
    std::chrono::milliseconds limit;
    std::function<void()> late;
    Sleep sleep;
    std::once_flag started;
};

}  // namespace vantrel::app
