#include "core/i18n/mode_labels.h"

#include "core/i18n/translate.h"

namespace vantrel::i18n {

std::string ModeName(timer::Mode mode) {
    return T(mode == timer::ModeBreak ? "session.mode.rest" : "session.mode.work");
}

std::string ToggleLabel(timer::Mode mode) {
    return T(mode == timer::ModeBreak ? "menu.end_rest" : "menu.start_rest");
}

}  // namespace vantrel::i18n
