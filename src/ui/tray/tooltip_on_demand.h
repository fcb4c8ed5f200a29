// The tray tooltip counts seconds. Where the program hears that one is about to show, the
// text is made right then, and nothing needs to wake each second to keep it current: on an
// X11 XEmbed tray the icon widget forwards the tooltip event to the tray icon; on Windows
// the shell tells the icon's window when the pointer moves over it, before it shows the
// text it was last given (platform/win/tray_hover.h). Elsewhere (a StatusNotifierItem host reads
// it over D-Bus whenever it likes), or when that window cannot be listened to, the tooltip
// must follow every second. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

namespace vantrel::tray {

class TooltipOnDemand final : public QObject {
public:
    // make gives the tooltip for now.
    TooltipOnDemand(QSystemTrayIcon* tray, std::function<QString()> make);

    // Whether the tooltip must be set every second by hand: the tray icon is shown, and not
    // by a tray that asks for the tooltip before it shows it.
    bool MustFollow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sets the tooltip to the text of now; tell: write it to the debug log even if unchanged.
    void makeNow(bool tell);

    QPointer<QSystemTrayIcon> tray;
    std::function<QString()> make;
    bool decided = false;
    bool asks = false;
    std::shared_ptr<void> hover;  // the Windows listener, while it listens
};

}  // namespace vantrel::tray
