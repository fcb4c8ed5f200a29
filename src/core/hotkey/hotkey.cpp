#include "core/hotkey/hotkey.h"

#include "core/debug/debug.h"
#include "core/log/log.h"
#include "core/text/trim_space.h"

namespace vantrel::hotkey {

Hotkey::Hotkey(ShortcutService& s, std::function<void(config::Action)> fire)
    : service(s), onFire(std::move(fire)) {}

Error Hotkey::Apply(std::string_view accelerator, config::Action a) {
    const std::string text = text::TrimSpace(accelerator);
    service.UnregisterAll();
    acc.clear();
    action = a;
    if (text.empty()) return {};
    if (Error e = service.Register(text, [this] {
            if (onFire) onFire(action);
        })) {
        if (debug::Enabled()) log::Write("hotkey \"" + text + "\": " + e.Message());
        return e;
    }
    acc = text;
    return {};
}

void Hotkey::Suspend() {
    service.UnregisterAll();
}

void Hotkey::Clear() {
    service.UnregisterAll();
    acc.clear();
}

}  // namespace vantrel::hotkey
