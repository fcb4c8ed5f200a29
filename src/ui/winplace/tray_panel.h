// A small panel that opens next to the tray icon with one button to close it (About,
// Help): hidden on focus loss, Escape or Ctrl+W, Ctrl+Q quits, texts from the catalog.
#pragma once

#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>
#include <functional>

namespace vantrel::winplace {

class TrayPanel : public QWidget {
public:
    // tray places the panel (may be null); quitting tells whether the application is
    // quitting (may be empty: never); quit ends the application (Ctrl+Q).
    TrayPanel(QSystemTrayIcon* tray, std::function<bool()> quitting, std::function<void()> quit,
              const QString& title, int width, int height, QWidget* parent = nullptr);

    // Places the panel next to the tray icon, refreshes its texts and shows it, focused.
    // Nothing while the application quits. From any thread: the work runs on the UI thread.
    void Show();
    // Hides the panel, on the UI thread.
    void Hide();
    // Takes the title and texts from the current locale's catalog, on the UI thread.
    void RefreshLocale();

protected:
    // Sets every text from the current locale's catalog.
    virtual void retranslate() = 0;
    // Runs in Show, after retranslate and before the panel appears.
    virtual void beforeShow() {}
    // The widget that takes the focus when the panel shows (its button).
    void setShowFocus(QWidget* widget) { showFocus = widget; }

    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QSystemTrayIcon> tray;  // the application deletes the icon when it quits
    std::function<bool()> quitting;
    QWidget* showFocus = nullptr;
};

}  // namespace vantrel::winplace
