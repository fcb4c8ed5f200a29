// The diagnostic lines that something outside the line's own code waits for: the tests,
// and the end-to-end scripts through the file the build generates from this header
// (tests/e2e/log_lines.sh.in). Each is spelled here once; the code writes it from here.
// A line the scripts read is one `inline constexpr std::string_view kName = "text";` per
// line, so the build can read it.
#pragma once

#include <string_view>

namespace vantrel::log::lines {

// Start-up is complete: the tray icon is up and the windows can open.
inline constexpr std::string_view kReady = "已运行；菜单栏右侧找图标，左键设置、右键菜单。";

// The running Focus segment reached its target and its reminder was handed on (debug only).
inline constexpr std::string_view kTargetReminder = "本段达到目标，投递休息提醒";

// An automatic reminder came within the cooldown and was dropped.
inline constexpr std::string_view kReminderCooling = "自动提醒冷却中（10s），跳过";

// The history's writes, as their FailureLatch names them, and its first failure.
inline constexpr std::string_view kRecordingHistory = "recording the history";
inline constexpr std::string_view kRecordingHistoryFailed = "recording the history failed";

// A due reminder is held while the user is busy, before the reason in English (debug only).
inline constexpr std::string_view kReminderHeld = "reminder held: ";

// No input for the idle time: a Break began at the last input, before its time (RFC 3339)
// (debug only).
inline constexpr std::string_view kIdleBreakBegan = "idle: a Break from ";
// Input came back during that Break, which ended; before its length in seconds (debug only).
inline constexpr std::string_view kIdleBreakEnded = "idle: input came back after a Break of s=";

// Before the reason a quit was asked for (debug only).
inline constexpr std::string_view kQuitRequested = "quit requested: ";

static_assert(kRecordingHistoryFailed.starts_with(kRecordingHistory) &&
                  kRecordingHistoryFailed.substr(kRecordingHistory.size()) == " failed",
              "FailureLatch begins its first line with the name and \" failed\"");

}  // namespace vantrel::log::lines
