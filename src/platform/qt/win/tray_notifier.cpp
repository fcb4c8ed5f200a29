#include "platform/qt/win/tray_notifier.h"

#include <QIcon>

#include "core/debug/debug.h"
#include "core/log/log.h"
#include "ui/main_thread/main_thread.h"

namespace vantrel::platform {

bool TrayNotifier::Supported() {
    // The toolkit answers through its platform tray object, which belongs to the main thread
    // like every other GUI object; the alerter asks from its delivery task.
    bool supported = false;
    const bool ran = ui::RunOnMainAndWait(stop, [&] { supported = QSystemTrayIcon::supportsMessages(); });
    return ran && supported;
}

Error TrayNotifier::Show(const std::string& title, const std::string& body,
                         const alert::SnoozeAction& /*snooze*/) {
    bool shown = false;
    // The tray icon belongs to the main thread.
    const bool ran = ui::RunOnMainAndWait(stop, [&] {
        if (tray == nullptr || !tray->isVisible()) return;
        tray->showMessage(QString::fromStdString(title), QString::fromStdString(body),
                          QIcon(QStringLiteral(":/vantrel/icons/vantrel-1024.png")));
        shown = true;
        // Which road a reminder took: Windows shows the tray icon's message as a toast.
        if (debug::Enabled()) log::Write("notification: shown as the tray icon's message: " + title);
    });
    if (!ran) return Error("the application is quitting");
    if (!shown) return Error("the tray icon is not shown");
    return {};
}

void TrayNotifier::ShowIdleBreak(IdleBreakNotice notice) {
    if (debug::Enabled()) log::Write("notification: the idle Break's notice has no button here; not shown");
    if (notice.Done) notice.Done(false);
}

std::unique_ptr<SystemNotifier> NewSystemNotifier(QSystemTrayIcon* tray, std::stop_token stop) {
    return std::make_unique<TrayNotifier>(tray, std::move(stop));
}

}  // namespace vantrel::platform
