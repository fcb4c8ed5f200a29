#include "core/updater/route_lock.h"

namespace vantrel::updater {

bool RouteLock::Acquire(std::stop_token stop) {
    std::unique_lock lock(mu);
    if (!freed.wait(lock, stop, [this] { return !held; })) return false;
    held = true;
    return true;
}

void RouteLock::Release() {
    {
        std::lock_guard lock(mu);
        held = false;
    }
    freed.notify_one();
}

RouteLock& PackageRouteLock() {
    static RouteLock lock;
    return lock;
}

}  // namespace vantrel::updater
