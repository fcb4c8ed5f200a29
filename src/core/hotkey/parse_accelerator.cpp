#include "core/hotkey/parse_accelerator.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "core/text/trim_space.h"

namespace vantrel::hotkey {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::optional<Modifiers> modifierNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Modifiers>, 11> kNames{{
        {"cmdorctrl", ModCtrl},
        {"ctrl", ModCtrl},
        {"control", ModCtrl},
        {"cmd", ModCtrl},
        {"command", ModCtrl},
        {"super", ModWin},
        {"win", ModWin},
        {"meta", ModWin},
        {"alt", ModAlt},
        {"option", ModAlt},
        {"opt", ModAlt},
    }};
    if (name == "shift") return ModShift;
    for (const auto& [text, modifier] : kNames)
        if (text == name) return modifier;
    return std::nullopt;
}

template <typename Enum>
Enum offset(Enum first, int by) {
    return static_cast<Enum>(static_cast<int>(first) + by);
}

// name is lower-cased.
std::optional<Key> keyNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Key>, 29> kNames{{
        {"enter", Key::Enter},    {"return", Key::Enter},
        {"tab", Key::Tab},        {"space", Key::Space},
        {"home", Key::Home},      {"end", Key::End},
        {"pageup", Key::PageUp},  {"pagedown", Key::PageDown},
        {"left", Key::Left},      {"right", Key::Right},
        {"up", Key::Up},          {"down", Key::Down},
        {"-", Key::Minus},        {"=", Key::Equals},
        {",", Key::Comma},        {".", Key::Period},
        {"/", Key::Slash},        {";", Key::Semicolon},
        {"'", Key::Apostrophe},   {"[", Key::LeftBracket},
        {"]", Key::RightBracket}, {"\\", Key::Backslash},
        {"`", Key::Grave},        {"escape", Key::Escape},
        {"esc", Key::Escape},     {"delete", Key::Delete},
        {"del", Key::Delete},     {"backspace", Key::Backspace},
        {"insert", Key::Insert},
    }};
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return offset(Key::A, name[0] - 'a');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return offset(Key::Digit0, name[0] - '0');
    // "f1" to "f12", written without leading zeros.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' && name[1] >= '1' && name[1] <= '9') {
        int number = name[1] - '0';
        if (name.size() == 3) {
            if (name[2] < '0' || name[2] > '9') return std::nullopt;
            number = number * 10 + (name[2] - '0');
        }
        if (number <= 12) return offset(Key::F1, number - 1);
        return std::nullopt;
    }
    for (const auto& [text, key] : kNames)
        if (text == name) return key;
    return std::nullopt;
}

}  // namespace

std::string QuoteAccelerator(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

Result<Accelerator> ParseAccelerator(std::string_view text) {
    auto fail = [&](const std::string& why) {
        return Result<Accelerator>{{}, Error("shortcut " + QuoteAccelerator(text) + ": " + why)};
    };
    Accelerator accelerator;
    std::optional<std::string> keyPart;
    std::string_view rest = text;
    while (true) {
        const std::size_t plus = rest.find('+');
        const std::string part = text::TrimSpace(rest.substr(0, plus));
        if (!part.empty()) {
            const std::string name = lower(part);
            if (const auto modifier = modifierNamed(name)) {
                accelerator.modifiers |= *modifier;
            } else if (const auto key = keyNamed(name)) {
                if (keyPart)
                    return fail("two keys, " + QuoteAccelerator(*keyPart) + " and " + QuoteAccelerator(part));
                keyPart = part;
                accelerator.key = *key;
            } else {
                return fail(QuoteAccelerator(part) + " is neither a modifier nor a key");
            }
        }
        if (plus == std::string_view::npos) break;
        rest.remove_prefix(plus + 1);
    }
    if (!keyPart) return fail("no key");
    return {accelerator, Error()};
}

}  // namespace vantrel::hotkey
