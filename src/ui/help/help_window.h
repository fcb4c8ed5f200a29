// The Help window: four sections of bulleted explanations in a scrolling column and an OK
// button, in a small panel next to the tray icon.
#pragma once

#include <functional>

#include "ui/winplace/tray_panel.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QSystemTrayIcon;

namespace vantrel::help {

// Shown scrolled to the top.
class Window : public winplace::TrayPanel {
public:
    // tray places the window (may be null); quitting tells whether the application is
    // quitting (may be empty: never); quit ends the application (Ctrl+Q).
    Window(QSystemTrayIcon* tray, std::function<bool()> quitting, std::function<void()> quit,
           QWidget* parent = nullptr);

protected:
    void retranslate() override;
    void beforeShow() override;

private:
    void build();

    QLabel* title = nullptr;
    QScrollArea* scrollArea = nullptr;
    QPushButton* ok = nullptr;
};

}  // namespace vantrel::help
