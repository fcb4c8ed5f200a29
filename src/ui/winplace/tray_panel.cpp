#include "ui/winplace/tray_panel.h"

#include <QMetaObject>

#include "ui/winplace/hide_on_blur.h"
#include "ui/winplace/near_tray.h"
#include "ui/winplace/panel.h"
#include "ui/winplace/panel_theme.h"

namespace vantrel::winplace {

TrayPanel::TrayPanel(QSystemTrayIcon* tray, std::function<bool()> quitting, std::function<void()> quit,
                     const QString& title, int width, int height, QWidget* parent)
    : QWidget(parent), tray(tray), quitting(std::move(quitting)) {
    NewPanel(this, title, width, height);
    HideOnBlurAndClose(this, this->quitting, [this] { Hide(); });
    FollowDesktopTheme(this, [this](const PanelColors& colors) { ApplyPanelTheme(this, colors); });
    AddPanelKeys(
        this, [this] { Hide(); }, std::move(quit));
}

void TrayPanel::Show() {
    QMetaObject::invokeMethod(this, [this] {
        if (quitting && quitting()) return;
        NearTray(tray, this);
        retranslate();
        beforeShow();
        show();
        raise();
        activateWindow();
        if (showFocus != nullptr) showFocus->setFocus();
    });
}

void TrayPanel::Hide() {
    QMetaObject::invokeMethod(this, [this] { hide(); });
}

void TrayPanel::RefreshLocale() {
    QMetaObject::invokeMethod(this, [this] { retranslate(); });
}

void TrayPanel::paintEvent(QPaintEvent*) {
    PaintPanelFace(this);
}

}  // namespace vantrel::winplace
