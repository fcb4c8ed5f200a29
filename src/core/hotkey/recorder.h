// Sets the global hotkey by pressing it. The recorder only decides: what is stored, and
// whether the live hotkey is out of service meanwhile, is done by the functions the
// application hands it. Main thread only, like the settings window it serves.
#pragma once

#include <functional>
#include <string>

#include "core/hotkey/record_keys.h"

namespace vantrel::hotkey {

class Recorder {
public:
    // The stored shortcut as accelerator text; empty when there is none.
    std::function<std::string()> Current;
    // Stores a new shortcut; empty text removes it. Storing brings the hotkey back into
    // service by itself (it registers the new one), so Resume is not called after it.
    std::function<void(const std::string&)> Set;
    // May be empty: take the live hotkey out of service while recording, so pressing it
    // records it rather than firing it, and put it back after a cancelled recording.
    std::function<void()> Suspend;
    std::function<void()> Resume;
    // May be empty: redraws the view that shows the recorder.
    std::function<void()> Refresh;

    bool Recording() const { return recording; }
    void Begin();
    // Ends a recording and keeps the stored shortcut; nothing when not recording.
    void Cancel();
    // Ends any recording and removes the stored shortcut.
    void Clear();

    // One key press in the recorder's window, with exactly the modifiers held. True when
    // the recorder took it: while recording every press is its own, matched or not, so
    // that no key reaches the window's controls or shortcuts. Escape cancels, Backspace
    // or Delete clears, a record key with Ctrl, Win or Alt held is stored; auto-repeats
    // are swallowed, so a combination held down is stored once.
    bool Poll(Modifiers held, Key key, bool repeat);

private:
    void set(const std::string& accelerator);
    void refresh();

    bool recording = false;
};

}  // namespace vantrel::hotkey
