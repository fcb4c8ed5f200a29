// The text of the snooze choice the prompt's button and the notification's action share:
// "Snooze 5 min", in the current language.
#pragma once

#include <string>

#include "core/time/instant.h"

namespace vantrel::alert {

// The length in whole minutes, to the nearest minute and never below one, so a length that
// is not a whole number of minutes still reads as a choice the user can make.
int SnoozeMinutes(Duration snooze);
std::string SnoozeLabel(Duration snooze);

}  // namespace vantrel::alert
