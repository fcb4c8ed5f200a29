#include "core/triggers/gate.h"

namespace vantrel::triggers {

namespace {
constexpr Duration kDebounce = 1s;
}

void Gate::SetAway(bool value) {
    std::lock_guard lock(mu);
    away = value;
}

bool Gate::Away() const {
    std::lock_guard lock(mu);
    return away;
}

bool Gate::Allow(Duration now) {
    std::lock_guard lock(mu);
    if (away) return false;
    if (lastFire && now - *lastFire < kDebounce) return false;
    lastFire = now;
    return true;
}

}  // namespace vantrel::triggers
