// The tray icon and all it shows: the ring, drawn again only when its pixels change and at
// the size the tray host asks for; the tooltip, kept current each desk refresh and made on
// demand where the tray asks for it; the menu and its Focus/Break row. Until a tray host is
// there (desktops start their panel late) the icon waits for one. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "core/icon/tray_ring_cache.h"
#include "core/session/views/tray_session.h"
#include "core/time/clock.h"
#include "ui/tray/tray_menu.h"

namespace vantrel::tray {

class TooltipOnDemand;

struct ControllerOptions {
    session::TraySession* Session = nullptr;  // not owned; outlives the controller
    const vantrel::Clock* Clock = nullptr;    // not owned; the tooltip's and the ring's now
    std::function<void()> Activated;          // a click on the icon; may be empty
    // The desk must be drawn again: a tray host appeared, or it resized the icon.
    std::function<void()> RefreshDesk;
};

// The tooltip: the mode and the running segment's time, "Focus · 12:05".
QString ToolTipText(Duration elapsed, const timer::Snapshot& s);
// The same, with a line for a held reminder and one for a pause of the reminders.
QString ToolTipText(Duration elapsed, const timer::Snapshot& s, reminder::BusyReason held,
                    const reminder::ReminderPause& pause);

class Controller final : public QObject {
public:
    // Makes the icon with its first frame, not yet shown.
    explicit Controller(ControllerOptions options);
    ~Controller() override;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // Shows the icon now when a tray host is there, else once one appears (looked for every
    // two seconds), and then asks for a desk refresh.
    void Show();
    // Makes the menu (its Tray is this icon) and hands it to the icon.
    void BuildMenu(Options menuOptions);
    // The menu's marks from the configuration; its rows anew in the current language.
    void SyncMenu();
    void RebuildMenu();

    // The desk refresh: the ring, the tooltip and the menu's Focus/Break row at now.
    void Refresh(Instant now, const timer::Snapshot& s);
    // Whether the ring drawn at an instant differs from the one shown; empty once the icon is
    // gone. Reads s, which must outlive the function.
    std::function<bool(Instant)> RingDiffers(const timer::Snapshot& s);
    // The tooltip must be set every second: the tray does not ask for it before showing it.
    bool ToolTipMustFollow();
    // A balloon from the icon, titled with the program's name; nothing once the icon is gone.
    void ShowMessage(const std::string& text);

    // The icon is hidden and deleted, and no host is waited for any more: the quit.
    void Remove();
    // Null once removed.
    QSystemTrayIcon* Icon() const { return trayIcon; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The size to draw the ring at, as the tray host last told it.
    int iconSize();
    QString toolTipNow() const;

    ControllerOptions opts;
    QPointer<QSystemTrayIcon> trayIcon;  // a child of this object
    QPointer<TooltipOnDemand> tip;       // a child of the icon
    std::unique_ptr<Menu> menu;
    icon::TrayRingCache frames;
    int hostIconSize = 0;  // as the tray host last reported it; 0 while unknown
    Duration hostIconSizeAt{};
    int sizeLogged = 0;               // the size the debug log last told
    QPointer<QWidget> watchedDocked;  // the XEmbed icon widget whose resizes are followed
    QTimer hostRetry;
};

}  // namespace vantrel::tray
