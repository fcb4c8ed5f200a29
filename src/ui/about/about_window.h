// The About window: the application icon, name, version and tagline, the build line, a link
// to the product's web site and an OK button, in a small panel next to the tray icon.
#pragma once

#include <functional>

#include "ui/winplace/tray_panel.h"

class QLabel;
class QPushButton;
class QSystemTrayIcon;

namespace vantrel::about {

// The product's home page, shown as the link's text and opened by it.
inline constexpr const char* kWebSite = "https://vantrel.net";

class Window : public winplace::TrayPanel {
public:
    // tray places the window (may be null); quitting tells whether the application is
    // quitting (may be empty: never); quit ends the application (Ctrl+Q).
    Window(QSystemTrayIcon* tray, std::function<bool()> quitting, std::function<void()> quit,
           QWidget* parent = nullptr);

protected:
    void retranslate() override;
    // The link carries its colour in its text: a new palette (the desktop turned light or
    // dark) writes it again.
    void changeEvent(QEvent* event) override;

private:
    void build();
    void setLinkText();

    QLabel* name = nullptr;
    QLabel* versionLine = nullptr;
    QLabel* tagline = nullptr;
    QLabel* buildLine = nullptr;
    QLabel* link = nullptr;
    QPushButton* ok = nullptr;
};

}  // namespace vantrel::about
