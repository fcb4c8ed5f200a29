// Everything inside the settings panel, built in the current language: header, status,
// tabs and footer. A language change replaces it with a fresh one, so no control keeps a
// label, an open list or a drag from the old language.
#pragma once

#include <QWidget>
#include <functional>

#include "ui/settings/control_state.h"
#include "ui/settings/settings_options.h"
#include "ui/settings/settings_tabs.h"

class QStackedWidget;
class QTabBar;

namespace vantrel::timetable {
class TimeTableTab;
}

namespace vantrel::settings {

class AdvancedTab;
class GeneralTab;
class StatusBlock;

class SettingsContent final : public QWidget {
public:
    // onTab hears the user's choice of tab; onToggle the status block's switch;
    // onRecorder a click on the hotkey row that began, ended or cleared a recording.
    SettingsContent(const Options& opts, Controls& controls, TabId selected, std::function<void(TabId)> onTab,
                    std::function<void()> onToggle, std::function<void()> onRecorder);

    // Shows the control values again (no setter runs).
    void SyncControls();
    // The parts that move with time: the status block and the time table.
    void UpdateLive(Instant now, const timer::Snapshot& snapshot);
    // Selects the next tab (delta 1) or the previous one (-1), round the end.
    void StepTab(int delta);

private:
    QWidget* buildHeader();
    QWidget* buildTabs(TabId selected, std::function<void(TabId)> onTab,
                       const std::function<void()>& onRecorder);
    QWidget* buildTab(TabId id, const std::function<void()>& onRecorder);
    QWidget* buildFooter();

    const Options& opts;
    Controls& controls;
    StatusBlock* status = nullptr;
    GeneralTab* general = nullptr;
    AdvancedTab* advanced = nullptr;
    timetable::TimeTableTab* timetable = nullptr;
    QTabBar* strip = nullptr;
    QStackedWidget* pages = nullptr;
};

}  // namespace vantrel::settings
