// System notifications on Windows: the tray icon's balloon, which Windows 10 and later show
// as a toast.
#pragma once

#include <QPointer>
#include <QSystemTrayIcon>
#include <stop_token>

#include "core/alert/alerter.h"
#include "platform/qt/system_notifier.h"

namespace vantrel::platform {

class TrayNotifier final : public SystemNotifier {
public:
    // stop: the application's context; a delivery waiting for the main thread gives up
    // once it ends.
    TrayNotifier(QSystemTrayIcon* tray, std::stop_token stop) : tray(tray), stop(std::move(stop)) {}
    bool Supported() override;
    // The tray icon's message has no buttons, so the snooze is not offered here; the
    // full-screen prompt's Snooze button is the Windows way to snooze.
    Error Show(const std::string& title, const std::string& body, const alert::SnoozeAction& snooze) override;
    // The balloon has no buttons either: nothing is shown, and the tray menu offers the undo.
    void ShowIdleBreak(IdleBreakNotice notice) override;

private:
    QPointer<QSystemTrayIcon> tray;
    std::stop_token stop;
};

}  // namespace vantrel::platform
