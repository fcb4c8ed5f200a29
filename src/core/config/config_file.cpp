#include "core/config/config_file.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/config/duration_text.h"
#include "core/config/options.h"
#include "core/config/toml_writer.h"
#include "core/fsio/files.h"
#include "core/log/log.h"

namespace vantrel::config {
namespace {

constexpr std::string_view kHeader =
    "# Vantrel config\n"
    "# work_target: Focus target before the first reminder (10m\xE2\x80\x93"
    "90m; debug adds 2m)\n"
    "# repeat_notify: reminder interval after first hit (1m\xE2\x80\x93"
    "20m)\n"
    "# language: en_US | zh_CN | empty (follow system)\n"
    "# break_sound: play sound on break reminder (default true)\n"
    "# break_reminder_style: notification | fullscreen\n"
    "# fullscreen_unlock: unlock delay for full-screen actions (0 | 200ms | 500ms | 1s | 1.5s | 2s; default "
    "200ms)\n"
    "# menubar_title: macOS tray countdown title (default true)\n"
    "# trigger_feedback: system beep when a trigger fires (default false)\n"
    "#\n"
    "# [hotkey]\n"
    "#   shortcut: global shortcut (e.g. CmdOrCtrl+Shift+B); empty = off\n"
    "#   action: toggle | rest | focus\n"
    "# [hot_corner]\n"
    "#   corner: off | top_left | top_right | bottom_left | bottom_right\n"
    "#   action: toggle | rest | focus\n"
    "#   modifier: off | cmdorctrl | shift | alt\n"
    "# [edge_pulse]\n"
    "#   enabled: show Edge Pulse side strip (default false)\n"
    "#   side: left | right (default right)\n"
    "#   offset_y: pixels from work-area top (default 80)\n"
    "# [reminders]\n"
    "#   hold_while_busy: hold reminders while busy (default true)\n"
    "#   snooze: snooze length (1m-60m; default 5m0s)\n"
    "# [away]\n"
    "#   idle_after: no input this long during Focus starts a Break (0s = off, 1m-60m; default 5m0s)\n"
    "\n";

const std::string* stringAt(const toml::table& t, std::string_view key) {
    const toml::node* n = t.get(key);
    if (n == nullptr || !n->is_string()) return nullptr;
    return &n->as_string()->get();
}

// An integer, or a float cut toward zero (clamped, since a TOML float can be huge or NaN).
std::optional<std::int64_t> numberOf(const toml::node& n) {
    if (n.is_integer()) return n.as_integer()->get();
    if (n.is_floating_point()) {
        double v = n.as_floating_point()->get();
        if (std::isnan(v)) return 0;
        if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
        if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(v);
    }
    return std::nullopt;
}

// One key of config.toml: where it sits, how its value is read into the record, how it is
// brought into its legal set, and how it is written. The record starts from the defaults
// (config.h), so a value of another type, or a text that does not parse, keeps the default.
struct Key {
    std::string_view Table;  // "" at the top level
    std::string_view Name;
    std::function<void(const toml::node&, Config&)> Read;
    std::function<void(TomlWriter&, std::string_view, const Config&)> Write;
    std::function<void(Config&)> Normalize;  // empty when reading already leaves it legal
};

// Each helper takes the field as an accessor, [](auto& c) -> auto& { return c.Field; }, so
// the one lambda reaches the field of a record being read and of one being written.
template <class Field>
Key boolKey(std::string_view table, std::string_view name, Field field) {
    return {table,
            name,
            [field](const toml::node& n, Config& c) {
                if (n.is_boolean()) field(c) = n.as_boolean()->get();
            },
            [field](TomlWriter& w, std::string_view key, const Config& c) { w.Bool(key, field(c)); },
            {}};
}

// A text read through parse and written through format.
template <class Field, class Parse, class Format>
Key textKey(std::string_view table, std::string_view name, Field field, Parse parse, Format format) {
    return {table,
            name,
            [field, parse](const toml::node& n, Config& c) {
                if (n.is_string()) field(c) = parse(n.as_string()->get());
            },
            [field, format](TomlWriter& w, std::string_view key, const Config& c) {
                w.String(key, format(field(c)));
            },
            {}};
}

// A duration text: an empty one keeps the default; one that does not parse or that
// acceptable refuses gives the default; normalize snaps it to its options.
template <class Field, class Acceptable>
Key durationKey(std::string_view table, std::string_view name, Field field, Acceptable acceptable,
                Duration (*normalize)(Duration)) {
    return {table, name,
            [field, acceptable](const toml::node& n, Config& c) {
                if (!n.is_string() || n.as_string()->get().empty()) return;
                std::optional<Duration> d = ParseDuration(n.as_string()->get());
                const Config defaults = Default();
                field(c) = d && acceptable(*d) ? *d : field(defaults);
            },
            [field](TomlWriter& w, std::string_view key, const Config& c) {
                w.String(key, FormatDuration(field(c)));
            },
            [field, normalize](Config& c) { field(c) = normalize(field(c)); }};
}

const auto same = [](std::string_view text) { return std::string(text); };
const auto trimmed = [](std::string_view text) { return TrimSpace(text); };
const auto positive = [](Duration d) { return d > Duration::zero(); };
const auto notNegative = [](Duration d) { return d >= Duration::zero(); };
const auto anyLength = [](Duration) { return true; };

// The Edge Pulse strip's distance from the work area's top: never above it.
std::int64_t offsetFromTop(std::int64_t y) {
    return std::max<std::int64_t>(y, 0);
}

// Every key of config.toml, in the order the file lists them; a table's keys follow one
// another. The older spellings, read only where their table is missing, are below.
const std::vector<Key>& keys() {
    static const std::vector<Key> table = {
        durationKey(
            "", "work_target", [](auto& c) -> auto& { return c.FocusTarget; }, positive,
            NormalizeFocusTarget),
        durationKey(
            "", "repeat_notify", [](auto& c) -> auto& { return c.RepeatNotify; }, positive,
            NormalizeRepeatNotify),
        boolKey(
            "", "auto_start", [](auto& c) -> auto& { return c.AutoStart; }),
        boolKey(
            "", "notif_guide_dismissed", [](auto& c) -> auto& { return c.NotifGuideDismissed; }),
        boolKey(
            "", "tray_hint_shown", [](auto& c) -> auto& { return c.TrayHintShown; }),
        // Kept as written: a name the program does not know follows the system.
        textKey(
            "", "language", [](auto& c) -> auto& { return c.Language; }, same, same),
        boolKey(
            "", "break_sound", [](auto& c) -> auto& { return c.BreakSound; }),
        textKey(
            "", "break_reminder_style", [](auto& c) -> auto& { return c.BreakReminderStyle; },
            ParseReminderStyle, ReminderStyleText),
        durationKey(
            "", "fullscreen_unlock", [](auto& c) -> auto& { return c.FullscreenUnlock; }, notNegative,
            NormalizeFullscreenUnlock),
        boolKey(
            "", "menubar_title", [](auto& c) -> auto& { return c.MenubarTitle; }),
        boolKey(
            "", "trigger_feedback", [](auto& c) -> auto& { return c.TriggerFeedback; }),
        [] {
            Key k = textKey(
                "hotkey", "shortcut", [](auto& c) -> auto& { return c.Hotkey.Shortcut; }, trimmed, trimmed);
            k.Normalize = [](Config& c) { c.Hotkey.Shortcut = TrimSpace(c.Hotkey.Shortcut); };
            return k;
        }(),
        textKey(
            "hotkey", "action", [](auto& c) -> auto& { return c.Hotkey.Action; }, ParseAction, ActionText),
        textKey(
            "hot_corner", "corner", [](auto& c) -> auto& { return c.HotCorner.Corner; }, ParseCorner,
            CornerText),
        textKey(
            "hot_corner", "action", [](auto& c) -> auto& { return c.HotCorner.Action; }, ParseAction,
            ActionText),
        textKey(
            "hot_corner", "modifier", [](auto& c) -> auto& { return c.HotCorner.Modifier; },
            ParseCornerModifier, CornerModifierText),
        boolKey(
            "edge_pulse", "enabled", [](auto& c) -> auto& { return c.EdgePulse.Enabled; }),
        textKey(
            "edge_pulse", "side", [](auto& c) -> auto& { return c.EdgePulse.Side; }, ParseEdgeSide,
            EdgeSideText),
        Key{"edge_pulse", "offset_y",
            [](const toml::node& n, Config& c) {
                if (std::optional<std::int64_t> y = numberOf(n)) c.EdgePulse.OffsetY = offsetFromTop(*y);
            },
            [](TomlWriter& w, std::string_view key, const Config& c) {
                w.Int(key, offsetFromTop(c.EdgePulse.OffsetY));
            },
            [](Config& c) { c.EdgePulse.OffsetY = offsetFromTop(c.EdgePulse.OffsetY); }},
        boolKey(
            "reminders", "hold_while_busy", [](auto& c) -> auto& { return c.Reminders.HoldWhileBusy; }),
        // Any length that parses is kept, brought into 1 to 60 min.
        durationKey(
            "reminders", "snooze", [](auto& c) -> auto& { return c.Reminders.Snooze; }, anyLength,
            NormalizeSnooze),
        // Zero turns it off; any other length that parses is brought into 1 to 60 min.
        durationKey(
            "away", "idle_after", [](auto& c) -> auto& { return c.Away.IdleAfter; }, anyLength,
            NormalizeIdleAfter),
    };
    return table;
}

// The spellings of older versions, before the hotkey, the hot corner and the strip had
// tables of their own: read only when the table is missing, never written.
void decodeOlderSpelling(const toml::table& root, std::string_view table, Config& cfg) {
    const toml::node* node = root.get(table);
    if (table == "hotkey") {
        if (node != nullptr && node->is_string()) cfg.Hotkey.Shortcut = TrimSpace(node->as_string()->get());
        if (const std::string* s = stringAt(root, "hotkey_action")) cfg.Hotkey.Action = ParseAction(*s);
    } else if (table == "hot_corner") {
        if (node != nullptr && node->is_string())
            cfg.HotCorner.Corner = ParseCorner(node->as_string()->get());
        if (const std::string* s = stringAt(root, "hot_corner_action"))
            cfg.HotCorner.Action = ParseAction(*s);
        if (const std::string* s = stringAt(root, "hot_corner_modifier"))
            cfg.HotCorner.Modifier = ParseCornerModifier(*s);
    } else if (table == "edge_pulse") {
        if (node != nullptr && node->is_boolean()) cfg.EdgePulse.Enabled = node->as_boolean()->get();
        if (const std::string* s = stringAt(root, "edge_pulse_side")) cfg.EdgePulse.Side = ParseEdgeSide(*s);
        if (const toml::node* y = root.get("edge_pulse_offset_y")) {
            if (std::optional<std::int64_t> offset = numberOf(*y))
                cfg.EdgePulse.OffsetY = offsetFromTop(*offset);
        }
    }
}

}  // namespace

Config Decode(std::string_view content) {
    toml::table root;
    try {
        root = toml::parse(content);
    } catch (const toml::parse_error&) {
        return Default();
    }
    Config cfg = Default();
    std::string_view olderDone;
    for (const Key& key : keys()) {
        const toml::table* table = &root;
        if (!key.Table.empty()) {
            const toml::node* node = root.get(key.Table);
            table = node != nullptr ? node->as_table() : nullptr;
            if (table == nullptr) {
                if (olderDone != key.Table) decodeOlderSpelling(root, key.Table, cfg);
                olderDone = key.Table;
                continue;
            }
        }
        if (const toml::node* node = table->get(key.Name)) key.Read(*node, cfg);
    }
    return cfg;
}

bool Finalize(Config& cfg) {
    const Config before = cfg;
    // The reminder style, the trigger actions, the corner, its modifier and the strip's side
    // are enums, brought into their legal values when they were parsed.
    for (const Key& key : keys()) {
        if (key.Normalize) key.Normalize(cfg);
    }
    return !(cfg == before);
}

std::string Encode(const Config& cfg) {
    TomlWriter w;
    std::string_view table;
    for (const Key& key : keys()) {
        if (key.Table != table) w.Table(key.Table);
        table = key.Table;
        key.Write(w, key.Name, cfg);
    }
    return std::string(kHeader) + w.Text();
}

Error SaveTo(const std::filesystem::path& directory, const Config& cfg, const fsio::FileWriter& write) {
    if (!write) return Error("save " + fsio::PathText(directory / kConfigFileName) + ": no file writer");
    return write(directory / kConfigFileName, Encode(cfg));
}

Result<Config> LoadFrom(const std::filesystem::path& directory, const fsio::FileWriter& write) {
    Result<std::string> file = fsio::ReadFile(directory / kConfigFileName);
    if (file.error.Code() == ErrorCode::NotFound) {
        if (Error e = SaveTo(directory, Default(), write))
            log::Write("could not save the default configuration: " + e.Message());
        return {Default(), {}};
    }
    if (file.error) return {Config{}, file.error};
    Config cfg = Decode(file.value);
    if (Finalize(cfg)) {
        if (Error e = SaveTo(directory, cfg, write))
            log::Write("could not save the normalised configuration: " + e.Message());
    }
    return {cfg, {}};
}

}  // namespace vantrel::config
