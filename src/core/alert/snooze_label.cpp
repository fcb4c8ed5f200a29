#include "core/alert/snooze_label.h"

#include <algorithm>
#include <chrono>

#include "core/i18n/translate.h"

namespace vantrel::alert {

int SnoozeMinutes(Duration snooze) {
    const auto minutes = std::chrono::round<std::chrono::minutes>(snooze).count();
    return static_cast<int>(std::clamp<decltype(minutes)>(minutes, 1, 24 * 60));
}

std::string SnoozeLabel(Duration snooze) {
    return i18n::Tf("break.snooze", SnoozeMinutes(snooze));
}

}  // namespace vantrel::alert
