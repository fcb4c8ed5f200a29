// System notifications, the road a break reminder takes when it is not the full-screen
// prompt: on Linux the session bus's notification service (linux/dbus_notifier.h), on
// Windows the tray icon's message, which Windows 10 and later show as a toast
// (win/tray_notifier.h). Both also carry the notice after a long idle Break, where they can.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>

#include "core/alert/alerter.h"
#include "core/time/instant.h"

class QSystemTrayIcon;

namespace vantrel::platform {

// The notice that welcomes the user back after a long idle Break, with the one action that
// counts that Break as Focus.
struct IdleBreakNotice {
    Duration Length{};  // the idle Break's length, told in whole minutes
    // The user chose "Count the last break as Focus" on the notice. Main thread, at most once.
    std::function<void()> CountAsFocus;
    // Whether the notice went out with its action; main thread, possibly before the call that
    // asked for it returns, and not at all once the notifier is gone. May be empty.
    std::function<void(bool shown)> Done;
};

class SystemNotifier : public alert::Notifier {
public:
    // Main thread; never waits for the notification server. The notice goes out only where
    // its action can be offered (a server with the "actions" capability): elsewhere nothing
    // is shown, since without the action it would only repeat what the tray menu offers, and
    // Done hears false.
    virtual void ShowIdleBreak(IdleBreakNotice notice) = 0;
};

// tray: the icon whose message Windows shows (Linux does not use it); it may go away before
// the notifier, which then says it is not shown. stop: the application's context, which ends
// a delivery still waiting for the main thread.
std::unique_ptr<SystemNotifier> NewSystemNotifier(QSystemTrayIcon* tray, std::stop_token stop);

}  // namespace vantrel::platform
