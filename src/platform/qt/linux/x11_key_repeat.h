// Tells a grabbed key's first press from the presses X11 sends while it is held. A held key
// repeats as release/press pairs carrying the same time, or, on a connection that asked
// XKB for "detectable" auto-repeat, as presses without releases. Both forms are known here,
// so it does not matter which one Qt's connection asked for. Plain C++: no X headers.
#pragma once

#include <array>
#include <cstdint>

namespace vantrel::platform {

class X11KeyRepeat {
public:
    // True for a first press; false for a repeat of a key that is still held.
    bool Press(std::uint8_t keycode, std::uint32_t time);
    void Release(std::uint8_t keycode, std::uint32_t time);
    // Forgets every key, as when the grabs end: their releases will not be seen.
    void Clear();

private:
    struct KeyState {
        bool down = false;
        bool released = false;  // releasedAt is set
        std::uint32_t releasedAt = 0;
    };
    std::array<KeyState, 256> keys{};
};

}  // namespace vantrel::platform
