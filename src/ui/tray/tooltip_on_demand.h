// The tray tooltip counts seconds. Where the toolkit asks before it shows one (the X11
// XEmbed tray: its icon widget forwards the tooltip event to the tray icon), the text is
// made right then, and nothing needs to wake each second to keep it current. Elsewhere (a
// StatusNotifierItem host reads it over D-Bus whenever it likes; the Windows shell shows
// the text it was last given) the tooltip must follow every second. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>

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
    QPointer<QSystemTrayIcon> tray;
    std::function<QString()> make;
    bool decided = false;
    bool asks = false;
};

}  // namespace vantrel::tray
