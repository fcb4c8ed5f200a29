#include "core/hotkey/record_keys.h"

#include <algorithm>
#include <cstddef>

namespace vantrel::hotkey {
namespace {

std::array<Key, kRecordKeyCount> buildRecordKeys() {
    std::array<Key, kRecordKeyCount> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = static_cast<Key>(i);
    return keys;
}

// Each base with the variants a user may add to it; a combination reached from two bases
// keeps the place of the first. The primary modifier (Ctrl here) adds nothing new but is
// kept in the walk, where it would matter on a system whose primary modifier differs.
std::array<Modifiers, 12> buildModifierSets() {
    std::array<Modifiers, 12> sets{};
    std::size_t count = 0;
    auto add = [&](Modifiers set) {
        if (std::find(sets.begin(), sets.begin() + static_cast<std::ptrdiff_t>(count), set) !=
            sets.begin() + static_cast<std::ptrdiff_t>(count))
            return;
        sets[count++] = set;
    };
    constexpr Modifiers kPrimary = ModCtrl;
    for (Modifiers base : {ModCtrl, ModWin, ModAlt, kPrimary}) {
        for (Modifiers extra : {ModNone, ModShift, ModAlt, Modifiers(ModAlt | ModShift), ModCtrl,
                                Modifiers(ModCtrl | ModShift)})
            add(static_cast<Modifiers>(base | extra));
    }
    return sets;
}

}  // namespace

const std::array<Key, kRecordKeyCount>& recordKeys() {
    static const std::array<Key, kRecordKeyCount> keys = buildRecordKeys();
    return keys;
}

bool IsRecordKey(Key key) {
    return static_cast<std::size_t>(key) < kRecordKeyCount;
}

const std::array<Modifiers, 12>& recordModifierSets() {
    static const std::array<Modifiers, 12> sets = buildModifierSets();
    return sets;
}

std::string acceleratorKeyName(Key key) {
    const auto index = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + index));
    if (key >= Key::Digit0 && key <= Key::Digit9)
        return std::string(1, static_cast<char>('0' + (index - static_cast<int>(Key::Digit0))));
    if (key >= Key::F1 && key <= Key::F12) return "F" + std::to_string(index - static_cast<int>(Key::F1) + 1);
    switch (key) {
        case Key::Space:
            return "Space";
        case Key::Enter:
            return "Enter";
        case Key::Tab:
            return "Tab";
        case Key::Minus:
            return "-";
        case Key::Equals:
            return "=";
        case Key::Comma:
            return ",";
        case Key::Period:
            return ".";
        case Key::Slash:
            return "/";
        case Key::Semicolon:
            return ";";
        case Key::Apostrophe:
            return "'";
        case Key::LeftBracket:
            return "[";
        case Key::RightBracket:
            return "]";
        case Key::Backslash:
            return "\\";
        case Key::Grave:
            return "`";
        case Key::Left:
            return "Left";
        case Key::Right:
            return "Right";
        case Key::Up:
            return "Up";
        case Key::Down:
            return "Down";
        case Key::Home:
            return "Home";
        case Key::End:
            return "End";
        case Key::PageUp:
            return "PageUp";
        case Key::PageDown:
            return "PageDown";
        default:
            return {};
    }
}

}  // namespace vantrel::hotkey
