#include "core/reminder/pause_file.h"

#include <toml++/toml.h>
#include <optional>
#include <system_error>

#include "core/config/toml_writer.h"

namespace vantrel::reminder {
namespace {

// Until tomorrow lasts at most a day, an hour more where a clock change lengthens it.
constexpr Duration kLongestPause = 25h;

std::optional<Instant> instantAt(const toml::table& root, std::string_view key) {
    const toml::node* n = root.get(key);
    if (n == nullptr || !n->is_string()) return std::nullopt;
    return Instant::ParseRfc3339(n->as_string()->get());
}

}  // namespace

std::string EncodePause(const ReminderPause& pause) {
    config::TomlWriter w;
    w.String("since", pause.Since.Rfc3339());
    w.String("until", pause.Until.Rfc3339());
    w.Bool("until_tomorrow", pause.UntilTomorrow);
    return "# Vantrel: reminders paused from the tray\n" + w.Text();
}

Result<ReminderPause> DecodePause(std::string_view content) {
    toml::table root;
    try {
        root = toml::parse(content);
    } catch (const toml::parse_error& e) {
        return {{}, Error("pause: " + std::string(e.description()))};
    }
    const std::optional<Instant> since = instantAt(root, "since");
    const std::optional<Instant> until = instantAt(root, "until");
    if (!since || !until) return {{}, Error("pause: since and until must be instants")};
    const Duration length = *until - *since;
    if (length <= Duration::zero() || length > kLongestPause)
        return {{}, Error("pause: from " + since->Rfc3339() + " to " + until->Rfc3339() + " is no pause")};
    const toml::node* tomorrow = root.get("until_tomorrow");
    return {{*since, *until, tomorrow != nullptr && tomorrow->value_or(false)}, {}};
}

Result<ReminderPause> LoadPause(const std::filesystem::path& directory) {
    Result<std::string> file = fsio::ReadFile(directory / kPauseFileName);
    if (file.error.Code() == ErrorCode::NotFound) return {};
    if (file.error) return {{}, file.error};
    return DecodePause(file.value);
}

Error SavePause(const std::filesystem::path& directory, const ReminderPause& pause,
                const fsio::FileWriter& write) {
    const std::filesystem::path path = directory / kPauseFileName;
    if (pause.Active()) {
        if (!write) return Error("save " + fsio::PathText(path) + ": no file writer");
        return write(path, EncodePause(pause));
    }
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) return Error("remove " + fsio::PathText(path) + ": " + ec.message());
    return {};
}

}  // namespace vantrel::reminder
