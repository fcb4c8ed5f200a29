// The identities under which Windows may have filed this program's notification settings.
// The system keys them by whatever identity the program had when it first notified, which
// depends on how it was started and packaged, so several names are tried in turn.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::notification_settings {

struct Identity {
    // The process's application user model ID; absent for an ordinary unpackaged process.
    std::optional<std::string> currentAumid;
    // The program's own reverse-domain identifier.
    std::string appId;
    // The executable's Windows path in UTF-8, when the system could tell it.
    std::optional<std::string> exePath;
};

// In order: the application user model ID, the application identifier, then for a known
// executable path its cleaned form, the same lower-cased and its file name. Empty entries
// and later exact duplicates are dropped.
std::vector<std::string> appIDCandidates(const Identity& self);

// The path with '/' read as '\', repeated separators and "." elements removed and ".."
// elements folded into their parent; a drive ("C:") or UNC share ("\\host\share") prefix is
// kept. An empty path cleans to ".".
std::string cleanWindowsPath(std::string_view path);

// The last element of a Windows path; "" when the path ends in a separator.
std::string windowsFileName(std::string_view path);

// ASCII letters lower-cased; other bytes, including UTF-8 sequences, kept as they are.
std::string asciiLower(std::string_view text);

}  // namespace vantrel::notification_settings
