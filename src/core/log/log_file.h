// A diagnostics file that stays small: lines are appended to it until the next one would
// take it past its size limit, when it becomes "<name>.1" (replacing the older one) and a
// fresh file begins. At most about twice the limit is ever kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "core/error.h"

namespace vantrel::log {

class LogFile {
public:
    static constexpr std::uintmax_t kDefaultLimit = 256 * 1024;

    explicit LogFile(std::filesystem::path path, std::uintmax_t limit = kDefaultLimit)
        : path(std::move(path)), limit(limit) {}

    // Appends the line and a line break. The file is opened and closed for each line, so
    // nothing is lost when the process ends abruptly.
    Error Append(std::string_view line);

    const std::filesystem::path& Path() const { return path; }

private:
    Error rotate();

    std::filesystem::path path;
    std::uintmax_t limit;
};

}  // namespace vantrel::log
