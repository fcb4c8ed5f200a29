// System notifications, the road a break reminder takes when it is not the full-screen
// prompt: on Linux the session bus's notification service (linux/dbus_notifier.h), on
// Windows the tray icon's message, which Windows 10 and later show as a toast
// (win/tray_notifier.h).
#pragma once

#include <memory>
#include <stop_token>

#include "core/alert/alerter.h"

class QSystemTrayIcon;

namespace vantrel::platform {

// tray: the icon whose message Windows shows (Linux does not use it); it may go away before
// the notifier, which then says it is not shown. stop: the application's context, which ends
// a delivery still waiting for the main thread.
std::unique_ptr<alert::Notifier> NewSystemNotifier(QSystemTrayIcon* tray, std::stop_token stop);

}  // namespace vantrel::platform
