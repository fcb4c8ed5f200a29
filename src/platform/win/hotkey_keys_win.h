// An accelerator in RegisterHotKey's terms.
#pragma once

#include "core/hotkey/parse_accelerator.h"

namespace vantrel::platform {

struct Win32Hotkey {
    unsigned modifiers;   // MOD_* bits, MOD_NOREPEAT always among them
    unsigned virtualKey;  // VK_*
};

// The punctuation keys are the US layout's OEM keys (VK_OEM_MINUS for "-", VK_OEM_PLUS for
// "=", ...): a physical key, the one that carries that character on a US keyboard, and the
// same whichever layout is active when the hotkey is registered.
Win32Hotkey ToWin32Hotkey(const hotkey::Accelerator& accelerator);

}  // namespace vantrel::platform
