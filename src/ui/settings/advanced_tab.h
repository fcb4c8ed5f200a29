// The Advanced tab: the global hotkey (recorded by pressing it) and its action, the hot
// corner with its modifier and action, and the beep when a trigger fires. Like the General
// tab, every control writes through the session the moment the user changes it.
#pragma once

#include <QWidget>
#include <functional>

#include "ui/settings/control_state.h"
#include "ui/settings/settings_options.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;

namespace vantrel::hotkey {
class ClearControl;
class RecordControl;
}  // namespace vantrel::hotkey

namespace vantrel::settings {

class AdvancedTab final : public QWidget {
public:
    // recorderChanged runs after a click on the hotkey row began, ended or cleared a
    // recording, for the window to follow (its key capture, this row's look).
    AdvancedTab(const Options& opts, Controls& controls, std::function<void()> recorderChanged);
    // Shows the control values, the recorder's state and the hotkey error again.
    void Sync();

private:
    void addHotkey(std::function<void()> recorderChanged);
    void addCorner();

    const Options& opts;
    Controls& controls;
    QFormLayout* form;
    hotkey::RecordControl* record = nullptr;
    hotkey::ClearControl* clear = nullptr;
    QLabel* hotkeyError = nullptr;
    QComboBox* hotkeyAction = nullptr;
    QComboBox* hotCorner = nullptr;
    QComboBox* hotCornerModifier = nullptr;
    QComboBox* hotCornerAction = nullptr;
    QCheckBox* triggerFeedback = nullptr;
};

}  // namespace vantrel::settings
