// The highest release version a verified manifest has offered, remembered across restarts,
// so that a feed which later offers less (an old, genuinely signed manifest replayed by a
// mirror, or a feed left behind) is told as out of date instead of "up to date", and its
// older release is never installed over the newer one the program knows of.
//
// Kept in updates.toml beside config.toml, private to the user:
//
//   # The highest release version a signed update feed has offered.
//   highest_version = '0.6.8'
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/fsio/files.h"

namespace vantrel::updater {

inline constexpr std::string_view kHighestSeenFile = "updates.toml";

// True when offered is a lower version than highest (nothing seen: never).
bool OffersLess(std::string_view offered, const std::optional<std::string>& highest);

// Both route checks and an update's own check use one of these: it is safe from any thread.
class HighestSeen {
public:
    // write saves the file (the platform's crash-safe private writer).
    HighestSeen(std::filesystem::path file, fsio::FileWriter write);

    // Reads what an earlier run remembered. A missing file is nothing seen; so is one that
    // cannot be read or holds no version, which is also reported (for the log).
    Error Load();

    std::optional<std::string> Version() const;

    // Remembers a verified version when it is higher than any seen, and saves the file then.
    // The version is remembered even when the save fails (the error is returned for the log).
    Error Note(std::string_view version);

private:
    const std::filesystem::path file;
    const fsio::FileWriter write;
    mutable std::mutex mu;
    std::optional<std::string> highest;  // guarded by mu
};

}  // namespace vantrel::updater
