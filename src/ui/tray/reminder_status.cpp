#include "ui/tray/reminder_status.h"

#include <QDateTime>
#include <QLocale>

#include "core/i18n/translate.h"

namespace vantrel::tray {

QString HeldText(reminder::BusyReason held) {
    const char* why = nullptr;
    switch (held) {
        case reminder::BusyReason::None:
            return {};
        case reminder::BusyReason::FullScreen:
            why = "reminder.held.fullscreen";
            break;
        case reminder::BusyReason::Presentation:
            why = "reminder.held.presentation";
            break;
        case reminder::BusyReason::DoNotDisturb:
            why = "reminder.held.dnd";
            break;
    }
    return QString::fromStdString(i18n::Tf("reminder.held", i18n::T(why)));
}

QString PausedText(const reminder::ReminderPause& pause) {
    if (!pause.Active()) return {};
    if (pause.UntilTomorrow) return QString::fromStdString(i18n::T("reminder.paused_tomorrow"));
    // The local wall clock and the time format the user chose for the system.
    const QTime until = QDateTime::fromMSecsSinceEpoch(pause.Until.UtcNanos() / 1'000'000).time();
    const QString shown = QLocale::system().toString(until, QLocale::ShortFormat);
    return QString::fromStdString(i18n::Tf("reminder.paused_until", shown.toStdString()));
}

}  // namespace vantrel::tray
