// The tray icon's context menu: switches between Focus and Break, opens the windows and
// changes the everyday settings. Clicks only call the session or a callback; the marks
// then follow the stored configuration through Sync (or Build, after a language change),
// not the click itself.
#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <functional>
#include <string>
#include <vector>

#include "core/reminder/busy.h"
#include "core/session/views/tray_session.h"
#include "core/time/clock.h"

class QAction;
class QTimer;
class QIcon;
namespace vantrel::tray {

struct Options {
    session::TraySession* Session = nullptr;  // not owned; outlives the menu
    // Not owned; outlives the menu. Says whether the last idle Break may still be counted as
    // Focus; without one that row is never offered.
    const vantrel::Clock* Clock = nullptr;
    QPointer<QSystemTrayIcon> Tray;  // receives every menu Build makes; null once the icon is gone
    std::function<void(bool on)> SetAutoStart;
    std::function<void()> ShowSettings;
    std::function<void()> ShowAbout;
    std::function<void()> ShowHelp;
    std::function<void()> CheckUpdates;  // may be absent: the update row is then disabled
    std::function<void()> Quit;
};

class Menu final : public QObject {
public:
    explicit Menu(Options options);
    ~Menu() override;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Makes the whole menu anew from the session's configuration in the current locale
    // and hands it to the tray. The menu it replaces is deleted once the event loop turns,
    // since Build may run inside a click on that very menu (a language change).
    void Build();
    // Sets the check marks from the session's configuration, all but the language's.
    void Sync();
    // Relabels the Focus/Break row; nothing before the first Build.
    void SetToggleLabel(const std::string& text);
    // Shows why a due reminder is held (a greyed first row) and, while reminders are paused,
    // the Resume row; rows are added and removed only when that changes.
    void SetReminderState(reminder::BusyReason held, bool paused);
    // Offers "Count the last break as Focus", right after the Focus/Break row, while now is
    // before until (zero: never). Checked again each time the menu opens; while it is open the
    // row goes when until passes (the timer "undoExpiry"), and a closed menu costs no wake-up.
    void SetIdleUndo(Instant now, Instant until);

    // What Build made last (null before it), for the application and for tests.
    QMenu* Widget() const { return menu; }
    QAction* ToggleItem() const { return toggleItem; }
    QAction* AutoStartItem() const { return autoStartItem; }
    QAction* BreakSoundItem() const { return breakSoundItem; }
    const std::vector<QAction*>& LanguageItems() const { return languageItems; }
    const std::vector<QAction*>& TargetItems() const { return targetItems; }
    const std::vector<QAction*>& RepeatItems() const { return repeatItems; }
    const std::vector<QAction*>& BreakReminderItems() const { return breakReminderItems; }
    QMenu* PauseMenu() const { return pauseMenu; }
    // Null while no reminder is held, and while reminders are not paused.
    QAction* HeldItem() const { return heldItem; }
    QAction* ResumeItem() const { return resumeItem; }
    // Null while the last idle Break can no longer be counted as Focus.
    QAction* CountAsFocusItem() const { return countAsFocusItem; }

private:
    QAction* addPlain(QMenu* into, const char* key, const QIcon& icon, const std::function<void()>& onClick);
    QAction* addCheck(QMenu* into, const char* key, bool checked);
    void addLanguageMenu(QMenu* into, const QIcon& icon, const std::string& language);
    void addTargetMenu(QMenu* into, Duration target);
    void addRepeatMenu(QMenu* into, Duration repeat);
    void addBreakReminderMenu(QMenu* into, config::ReminderStyle style);
    void addPauseMenu(QMenu* into);
    // The undo row as the session's snapshot and the clock say now.
    void showIdleUndoNow();

    Options opts;
    QPointer<QMenu> menu;
    QAction* toggleItem = nullptr;
    QAction* autoStartItem = nullptr;
    QAction* breakSoundItem = nullptr;
    QMenu* pauseMenu = nullptr;
    QAction* heldItem = nullptr;  // with heldSeparator, on top while a reminder is held
    QAction* heldSeparator = nullptr;
    QAction* resumeItem = nullptr;        // after the Pause submenu while paused
    QAction* countAsFocusItem = nullptr;  // after the Focus/Break row while offered
    // Runs only while the menu is open and the undo row shows: removes the row when its time is up.
    QTimer* undoExpiry;
    // Between the menu's aboutToShow and aboutToHide (a menu a tray host draws over D-Bus is
    // never visible as a widget).
    bool open = false;
    reminder::BusyReason shownHeld = reminder::BusyReason::None;
    // Radio rows in menu order, with the value each stands for, so that Sync compares
    // against what the rows show rather than a freshly read option list.
    std::vector<QAction*> languageItems;
    std::vector<QAction*> targetItems;
    std::vector<Duration> targetValues;
    std::vector<QAction*> repeatItems;
    std::vector<Duration> repeatValues;
    std::vector<QAction*> breakReminderItems;
    std::vector<config::ReminderStyle> breakReminderValues;
};

}  // namespace vantrel::tray
