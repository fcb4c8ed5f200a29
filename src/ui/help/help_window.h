// The Help window: four sections of bulleted explanations in a scrolling column and an OK
// button, in a small panel next to the tray icon.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QSystemTrayIcon;

namespace vantrel::help {

class Window : public QWidget {
public:
    // tray places the window (may be null); quitting tells whether the application is
    // quitting (may be empty: never); quit ends the application (Ctrl+Q).
    Window(QSystemTrayIcon* tray, std::function<bool()> quitting, std::function<void()> quit,
           QWidget* parent = nullptr);

    // Places the window next to the tray icon, refreshes its texts and shows it, focused,
    // scrolled to the top. Nothing while the application quits. From any thread: the work
    // runs on the UI thread.
    void Show();
    // Hides the window, on the UI thread.
    void Hide();
    // Takes the title and texts from the current locale's catalog.
    void RefreshLocale();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void retranslate();

    QSystemTrayIcon* tray_;
    std::function<bool()> quitting_;
    std::function<void()> quit_;
    QLabel* title_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace vantrel::help
