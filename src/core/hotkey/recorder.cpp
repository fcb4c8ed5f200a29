#include "core/hotkey/recorder.h"

#include <algorithm>

#include "core/hotkey/accelerator.h"
#include "core/log/log.h"

namespace vantrel::hotkey {

void Recorder::Begin() {
    recording = true;
    if (Suspend) Suspend();
    refresh();
}

void Recorder::Cancel() {
    if (!recording) return;
    recording = false;
    if (Resume) Resume();
    refresh();
}

void Recorder::Clear() {
    set({});
}

void Recorder::set(const std::string& accelerator) {
    recording = false;
    if (!Set) {
        // Without Set the choice would vanish while the view shows it taken.
        log::Write("hotkey recorder: no way to store the shortcut \"" + accelerator + "\"");
        refresh();
        return;
    }
    Set(accelerator);
}

void Recorder::refresh() {
    if (Refresh) Refresh();
}

bool Recorder::Poll(Modifiers held, Key key, bool repeat) {
    if (!recording) return false;
    if (repeat) return true;
    if (held == ModNone && key == Key::Escape) {
        Cancel();
        return true;
    }
    if (held == ModNone && (key == Key::Backspace || key == Key::Delete)) {
        Clear();
        return true;
    }
    const auto& sets = recordModifierSets();
    if (IsRecordKey(key) && std::find(sets.begin(), sets.end(), held) != sets.end()) {
        if (std::string text = formatRecordedAccelerator(held, key); !text.empty()) set(text);
    }
    return true;
}

}  // namespace vantrel::hotkey
