// The lock that serialises route checks: the facility's feed setting is process-wide, so
// one route sets it, checks and puts it back before the other may start. Waiting for it
// ends with the check's context (a cancel or the deadline), not only when it is free.
#pragma once

#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace vantrel::updater {

class RouteLock {
public:
    // Takes the lock; false (not taken) when stop was requested first.
    bool Acquire(std::stop_token stop);
    void Release();

private:
    std::mutex mu;
    std::condition_variable_any freed;
    bool held = false;  // guarded by mu
};

// The one lock of the process, shared by every update check.
RouteLock& PackageRouteLock();

}  // namespace vantrel::updater
