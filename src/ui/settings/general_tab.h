// The General tab: language, open at login, the reminder schedule and type, the sound,
// holding reminders while the user is busy, the snooze length, time without input counted as
// a Break, and the Edge Pulse. Every control writes
// through the session the moment the user changes it; Sync shows the control values again without writing
// anything.
#pragma once

#include <QWidget>

#include "ui/settings/control_state.h"
#include "ui/settings/settings_options.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;

namespace vantrel::settings {

class DebugStrip;
class SliderField;

class GeneralTab final : public QWidget {
public:
    GeneralTab(const Options& opts, Controls& controls);
    void Sync();

private:
    void addSelects();
    void addSchedule();
    void addReminder();
    void addToggles();
    void addManners();
    void addIdleAfter();
    // Where no idle source exists the select is greyed and a line under it says why.
    void showIdleAvailability();
    // The unlock delay belongs to the full-screen prompt only; decided from what the
    // select shows, so it follows the user's pick before the session reports back.
    void showUnlockRowForSelect();

    const Options& opts;
    Controls& controls;
    QFormLayout* form;
    QComboBox* language = nullptr;
    QCheckBox* autoStart = nullptr;
    SliderField* target = nullptr;
    SliderField* repeat = nullptr;
    QComboBox* reminder = nullptr;
    SliderField* unlock = nullptr;
    int unlockRow = -1;
    QCheckBox* breakSound = nullptr;
    QCheckBox* holdWhileBusy = nullptr;
    QComboBox* snooze = nullptr;
    QComboBox* idleAfter = nullptr;
    QLabel* idleUnavailable = nullptr;
    QCheckBox* edgePulse = nullptr;
    DebugStrip* debugStrip = nullptr;
};

}  // namespace vantrel::settings
