// The shortcut service of a desktop that offers programs no global shortcuts (a Wayland
// session): every registration fails and says why, and the rest of the program goes on
// without a hotkey.
#pragma once

#include <string>

#include "core/hotkey/shortcut_service.h"

namespace vantrel::platform {

class UnavailableShortcuts final : public hotkey::ShortcutService {
public:
    // why ends the error message: "on this desktop (Qt platform \"wayland\")".
    explicit UnavailableShortcuts(std::string why) : why(std::move(why)) {}

    Error Register(const std::string& accelerator, std::function<void()> onPress) override;
    void UnregisterAll() override {}

private:
    std::string why;
};

}  // namespace vantrel::platform
