#include "ui/tray/tooltip_on_demand.h"

#include <QEvent>

#include "core/debug/debug.h"
#include "core/log/log.h"
#include "ui/tray/xembed_icon.h"
#ifdef _WIN32
#include "platform/win/tray_hover.h"
#endif

namespace vantrel::tray {

TooltipOnDemand::TooltipOnDemand(QSystemTrayIcon* trayIcon, std::function<QString()> makeText)
    : QObject(trayIcon), tray(trayIcon), make(std::move(makeText)) {
    if (tray) tray->installEventFilter(this);
}

bool TooltipOnDemand::MustFollow() {
    // A tray icon not shown (no tray host yet) shows no tooltip either.
    if (!tray || !tray->isVisible()) return false;
    if (!decided) {
        decided = true;
        asks = XEmbedIconWidget() != nullptr;
#ifdef _WIN32
        if (!asks) {
            // Every move of the pointer over the icon: told in the debug log only when the
            // text changed.
            Result<std::unique_ptr<platform::TrayHover>> listening =
                platform::ListenForTrayHover([this] { makeNow(false); });
            if (listening.ok()) {
                hover = std::move(listening.value);
                asks = true;
            } else {
                log::Write(listening.error.Message() + "; the tray tooltip is kept current every second");
            }
        }
#endif
    }
    return !asks;
}

void TooltipOnDemand::makeNow(bool tell) {
    if (!tray || !make) return;
    const QString text = make();
    const bool changed = text != tray->toolTip();
    if (changed) tray->setToolTip(text);
    if ((tell || changed) && debug::Enabled()) log::Write("tray tooltip: " + text.toStdString());
}

bool TooltipOnDemand::eventFilter(QObject* watched, QEvent* event) {
    // One event for each tooltip about to show: told in the debug log each time.
    if (watched == tray && event->type() == QEvent::ToolTip) makeNow(true);
    return false;
}

}  // namespace vantrel::tray
