#include "ui/tray/tooltip_on_demand.h"

#include <QEvent>

#include "core/debug/debug.h"
#include "core/log/log.h"
#include "ui/tray/xembed_icon.h"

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
    }
    return !asks;
}

bool TooltipOnDemand::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tray && event->type() == QEvent::ToolTip && make) {
        const QString text = make();
        if (text != tray->toolTip()) tray->setToolTip(text);
        if (debug::Enabled()) log::Write("tray tooltip: " + text.toStdString());
    }
    return false;
}

}  // namespace vantrel::tray
