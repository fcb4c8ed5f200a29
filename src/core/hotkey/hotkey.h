// The global hotkey trigger: one accelerator at a time, registered through the system's
// shortcut service, firing the configured action.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/config/choices.h"
#include "core/error.h"
#include "core/hotkey/shortcut_service.h"

namespace vantrel::hotkey {

class Hotkey {
public:
    // service is not owned and must outlive the hotkey; onFire runs on the main thread.
    Hotkey(ShortcutService& service, std::function<void(config::Action)> onFire);

    // Replaces the registration: the text is trimmed; an empty one leaves no hotkey and no
    // error. A refused one leaves no hotkey either, and returns the service's error.
    Error Apply(std::string_view accelerator, config::Action action);
    // The text registered now, empty when none.
    const std::string& Accelerator() const { return acc; }
    // Out of service while the recorder listens; Accelerator stays as it was.
    void Suspend();
    // For good, at quit.
    void Clear();

private:
    ShortcutService& service;
    std::function<void(config::Action)> onFire;
    std::string acc;
    config::Action action = config::Action::Toggle;
};

}  // namespace vantrel::hotkey
