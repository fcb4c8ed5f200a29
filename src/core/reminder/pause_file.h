// pause.toml beside config.toml: a pause of the reminders outlives a restart. The file
// exists only while reminders are paused.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/fsio/files.h"
#include "core/reminder/reminder_pause.h"

namespace vantrel::reminder {

inline constexpr const char* kPauseFileName = "pause.toml";

std::string EncodePause(const ReminderPause& pause);
// An error for text that is not a pause this program could have written: not TOML, an
// instant missing or unreadable, an end before the start, or one further off than the
// longest pause (until tomorrow) can be.
Result<ReminderPause> DecodePause(std::string_view content);

// A missing file is no pause and no error; an unreadable one is no pause, with the error.
Result<ReminderPause> LoadPause(const std::filesystem::path& directory);
// Writes the pause through write, or removes the file when pause is not active.
Error SavePause(const std::filesystem::path& directory, const ReminderPause& pause,
                const fsio::FileWriter& write);

}  // namespace vantrel::reminder
