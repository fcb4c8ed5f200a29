#include "platform/qt/linux/x11_keymap.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace vantrel::platform {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

Error noAnswer(const char* what, xcb_generic_error_t* error) {
    const std::string code = error != nullptr ? " (X error " + std::to_string(error->error_code) + ")" : "";
    std::free(error);
    return Error(std::string("the X server did not send its ") + what + code);
}

}  // namespace

Result<X11Keymap> X11Keymap::Read(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const xcb_get_keyboard_mapping_cookie_t keyboardCookie =
        xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count));
    const xcb_get_modifier_mapping_cookie_t modifierCookie = xcb_get_modifier_mapping(connection);

    xcb_generic_error_t* error = nullptr;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeReply> keyboard(
        xcb_get_keyboard_mapping_reply(connection, keyboardCookie, &error));
    if (!keyboard) {
        xcb_discard_reply(connection, modifierCookie.sequence);
        return {{}, noAnswer("keyboard mapping", error)};
    }
    std::unique_ptr<xcb_get_modifier_mapping_reply_t, FreeReply> modifiers(
        xcb_get_modifier_mapping_reply(connection, modifierCookie, &error));
    if (!modifiers) return {{}, noAnswer("modifier mapping", error)};

    X11Keymap map;
    map.firstKeycode = setup->min_keycode;
    map.keysymsPerKeycode = keyboard->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(keyboard.get());
    map.keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(keyboard.get()));
    map.keycodesPerModifier = modifiers->keycodes_per_modifier;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers.get());
    map.modifierKeycodes.assign(codes, codes + xcb_get_modifier_mapping_keycodes_length(modifiers.get()));
    return {std::move(map), {}};
}

X11Keymap::Found X11Keymap::find(xcb_keysym_t keysym) const {
    Found found;
    if (keysymsPerKeycode <= 0) return found;
    const auto perKeycode = static_cast<std::size_t>(keysymsPerKeycode);
    for (std::size_t k = 0; k < keysyms.size() / perKeycode; ++k) {
        const auto keycode = static_cast<xcb_keycode_t>(firstKeycode + k);
        for (std::size_t column = 0; column < perKeycode; ++column) {
            if (keysyms[k * perKeycode + column] != keysym) continue;
            (column == 0 ? found.unshifted : found.other).push_back(keycode);
            break;
        }
    }
    return found;
}

std::vector<xcb_keycode_t> X11Keymap::KeycodesOf(xcb_keysym_t keysym) const {
    Found found = find(keysym);
    return found.unshifted.empty() ? found.other : found.unshifted;
}

std::uint16_t X11Keymap::ModifierMaskOf(xcb_keysym_t keysym) const {
    const Found found = find(keysym);
    auto gives = [&](xcb_keycode_t keycode) {
        for (const std::vector<xcb_keycode_t>* list : {&found.unshifted, &found.other})
            for (xcb_keycode_t k : *list)
                if (k == keycode) return true;
        return false;
    };
    for (std::size_t modifier = 0; modifier < 8; ++modifier) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(keycodesPerModifier); ++i) {
            const xcb_keycode_t keycode = modifierKeycodes[modifier * keycodesPerModifier + i];
            if (keycode != 0 && gives(keycode)) return static_cast<std::uint16_t>(1u << modifier);
        }
    }
    return 0;
}

}  // namespace vantrel::platform
