// The lines the tray shows about reminders that wait: held while the user is busy, and
// paused until a time (in the user's own time format) or until tomorrow.
#pragma once

#include <QString>

#include "core/reminder/busy.h"
#include "core/reminder/reminder_pause.h"

namespace vantrel::tray {

// "Reminder held: full-screen app"; empty when none is held.
QString HeldText(reminder::BusyReason held);
// "Reminders paused until 14:30" / "… until tomorrow"; empty when not paused.
QString PausedText(const reminder::ReminderPause& pause);

}  // namespace vantrel::tray
