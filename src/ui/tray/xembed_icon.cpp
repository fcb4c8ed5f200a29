#include "ui/tray/xembed_icon.h"

#include <QApplication>
#include <QWidget>

namespace vantrel::tray {

QWidget* XEmbedIconWidget() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("QSystemTrayIconSys")) return w;
    }
    return nullptr;
}

}  // namespace vantrel::tray
