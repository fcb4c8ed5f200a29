#include "core/updater/highest_seen.h"

#include <toml++/toml.h>

#include "core/config/toml_writer.h"
#include "core/updater/version.h"

namespace vantrel::updater {

bool OffersLess(std::string_view offered, const std::optional<std::string>& highest) {
    return highest.has_value() && IsNewer(*highest, offered);
}

HighestSeen::HighestSeen(std::filesystem::path f, fsio::FileWriter w)
    : file(std::move(f)), write(std::move(w)) {}

Error HighestSeen::Load() {
    Result<std::string> content = fsio::ReadFile(file);
    if (content.error.Code() == ErrorCode::NotFound) return {};
    if (content.error) return content.error;
    const std::string where = fsio::PathText(file);
    toml::table root;
    try {
        root = toml::parse(content.value);
    } catch (const toml::parse_error&) {
        return Error(where + ": not TOML");
    }
    const std::optional<std::string> version = root["highest_version"].value<std::string>();
    if (!version || !ParseVersion(*version)) return Error(where + ": no valid highest_version");
    std::lock_guard lock(mu);
    highest = *version;
    return {};
}

std::optional<std::string> HighestSeen::Version() const {
    std::lock_guard lock(mu);
    return highest;
}

Error HighestSeen::Note(std::string_view version) {
    std::lock_guard lock(mu);
    if (!ParseVersion(version) || (highest && !IsNewer(version, *highest))) return {};
    highest = std::string(version);
    config::TomlWriter out;
    out.String("highest_version", *highest);
    return write(file, "# The highest release version a signed update feed has offered.\n" + out.Text());
}

}  // namespace vantrel::updater
