#include "core/config/config_file.h"

#include <toml++/toml.h>
#include <cmath>
#include <limits>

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
    "\n";

const std::string* stringAt(const toml::table& t, std::string_view key) {
    const toml::node* n = t.get(key);
    if (n == nullptr || !n->is_string()) return nullptr;
    return &n->as_string()->get();
}

const bool* boolAt(const toml::table& t, std::string_view key) {
    const toml::node* n = t.get(key);
    if (n == nullptr || !n->is_boolean()) return nullptr;
    return &n->as_boolean()->get();
}

// An integer, or a float cut toward zero (clamped, since a TOML float can be huge or NaN).
std::optional<std::int64_t> numberAt(const toml::table& t, std::string_view key) {
    const toml::node* n = t.get(key);
    if (n == nullptr) return std::nullopt;
    if (n->is_integer()) return n->as_integer()->get();
    if (n->is_floating_point()) {
        double v = n->as_floating_point()->get();
        if (std::isnan(v)) return 0;
        if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
        if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(v);
    }
    return std::nullopt;
}

// A non-empty duration text greater than zero, else the fallback.
Duration positiveDuration(const toml::table& t, std::string_view key, Duration fallback) {
    const std::string* s = stringAt(t, key);
    if (s == nullptr || s->empty()) return fallback;
    std::optional<Duration> d = ParseDuration(*s);
    return d && *d > Duration::zero() ? *d : fallback;
}

void decodeHotkey(const toml::table& root, HotkeyConfig& hk) {
    const toml::node* node = root.get("hotkey");
    if (node != nullptr && node->is_table()) {
        const toml::table& t = *node->as_table();
        if (const std::string* s = stringAt(t, "shortcut")) hk.Shortcut = TrimSpace(*s);
        if (const std::string* s = stringAt(t, "action")) hk.Action = ParseAction(*s);
        return;
    }
    if (node != nullptr && node->is_string()) hk.Shortcut = TrimSpace(node->as_string()->get());
    if (const std::string* s = stringAt(root, "hotkey_action")) hk.Action = ParseAction(*s);
}

void decodeHotCorner(const toml::table& root, HotCornerConfig& hc) {
    const toml::node* node = root.get("hot_corner");
    if (node != nullptr && node->is_table()) {
        const toml::table& t = *node->as_table();
        if (const std::string* s = stringAt(t, "corner")) hc.Corner = ParseCorner(*s);
        if (const std::string* s = stringAt(t, "action")) hc.Action = ParseAction(*s);
        if (const std::string* s = stringAt(t, "modifier")) hc.Modifier = ParseCornerModifier(*s);
        return;
    }
    if (node != nullptr && node->is_string()) hc.Corner = ParseCorner(node->as_string()->get());
    if (const std::string* s = stringAt(root, "hot_corner_action")) hc.Action = ParseAction(*s);
    if (const std::string* s = stringAt(root, "hot_corner_modifier")) hc.Modifier = ParseCornerModifier(*s);
}

void decodeEdgePulse(const toml::table& root, EdgePulseConfig& ep) {
    const toml::node* node = root.get("edge_pulse");
    if (node != nullptr && node->is_boolean()) ep.Enabled = node->as_boolean()->get();
    if (node != nullptr && node->is_table()) {
        const toml::table& t = *node->as_table();
        const bool* enabled = boolAt(t, "enabled");
        ep.Enabled = enabled != nullptr && *enabled;
        const std::string* side = stringAt(t, "side");
        ep.Side = side != nullptr ? ParseEdgeSide(*side) : EdgeSide::Right;
        std::optional<std::int64_t> offset = numberAt(t, "offset_y");
        ep.OffsetY = offset ? std::max<std::int64_t>(*offset, 0) : 80;
        return;
    }
    if (const std::string* s = stringAt(root, "edge_pulse_side")) ep.Side = ParseEdgeSide(*s);
    if (std::optional<std::int64_t> offset = numberAt(root, "edge_pulse_offset_y")) {
        ep.OffsetY = std::max<std::int64_t>(*offset, 0);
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
    if (const bool* b = boolAt(root, "auto_start")) cfg.AutoStart = *b;
    if (const bool* b = boolAt(root, "notif_guide_dismissed")) cfg.NotifGuideDismissed = *b;
    if (const bool* b = boolAt(root, "tray_hint_shown")) cfg.TrayHintShown = *b;
    if (const std::string* s = stringAt(root, "language")) cfg.Language = *s;
    // A value of another type reads as the default, which for these three is also the value kept.
    if (root.contains("break_sound"))
        cfg.BreakSound = boolAt(root, "break_sound") ? *boolAt(root, "break_sound") : true;
    if (root.contains("menubar_title")) {
        cfg.MenubarTitle = boolAt(root, "menubar_title") ? *boolAt(root, "menubar_title") : true;
    }
    if (root.contains("trigger_feedback")) {
        cfg.TriggerFeedback = boolAt(root, "trigger_feedback") ? *boolAt(root, "trigger_feedback") : false;
    }
    if (const std::string* s = stringAt(root, "break_reminder_style"))
        cfg.BreakReminderStyle = ParseReminderStyle(*s);
    if (const std::string* s = stringAt(root, "fullscreen_unlock"); s != nullptr && !s->empty()) {
        std::optional<Duration> d = ParseDuration(*s);
        cfg.FullscreenUnlock = d && *d >= Duration::zero() ? *d : 200ms;
    }
    cfg.FocusTarget = positiveDuration(root, "work_target", 30min);
    cfg.RepeatNotify = positiveDuration(root, "repeat_notify", 10min);
    decodeHotkey(root, cfg.Hotkey);
    decodeHotCorner(root, cfg.HotCorner);
    decodeEdgePulse(root, cfg.EdgePulse);
    return cfg;
}

bool Finalize(Config& cfg) {
    const Config before = cfg;
    cfg.FocusTarget = NormalizeFocusTarget(cfg.FocusTarget);
    cfg.RepeatNotify = NormalizeRepeatNotify(cfg.RepeatNotify);
    cfg.FullscreenUnlock = NormalizeFullscreenUnlock(cfg.FullscreenUnlock);
    cfg.Hotkey.Shortcut = TrimSpace(cfg.Hotkey.Shortcut);
    cfg.EdgePulse.OffsetY = std::max<std::int64_t>(cfg.EdgePulse.OffsetY, 0);
    // The reminder style, the trigger actions, the corner, its modifier and the strip's side
    // are enums, brought into their legal values when they were parsed.
    return !(cfg == before);
}

std::string Encode(const Config& cfg) {
    TomlWriter w;
    w.String("work_target", FormatDuration(cfg.FocusTarget));
    w.String("repeat_notify", FormatDuration(cfg.RepeatNotify));
    w.Bool("auto_start", cfg.AutoStart);
    w.Bool("notif_guide_dismissed", cfg.NotifGuideDismissed);
    w.Bool("tray_hint_shown", cfg.TrayHintShown);
    w.String("language", cfg.Language);
    w.Bool("break_sound", cfg.BreakSound);
    w.String("break_reminder_style", ReminderStyleText(cfg.BreakReminderStyle));
    w.String("fullscreen_unlock", FormatDuration(cfg.FullscreenUnlock));
    w.Bool("menubar_title", cfg.MenubarTitle);
    w.Bool("trigger_feedback", cfg.TriggerFeedback);
    w.Table("hotkey");
    w.String("shortcut", TrimSpace(cfg.Hotkey.Shortcut));
    w.String("action", ActionText(cfg.Hotkey.Action));
    w.Table("hot_corner");
    w.String("corner", CornerText(cfg.HotCorner.Corner));
    w.String("action", ActionText(cfg.HotCorner.Action));
    w.String("modifier", CornerModifierText(cfg.HotCorner.Modifier));
    w.Table("edge_pulse");
    w.Bool("enabled", cfg.EdgePulse.Enabled);
    w.String("side", EdgeSideText(cfg.EdgePulse.Side));
    w.Int("offset_y", std::max<std::int64_t>(cfg.EdgePulse.OffsetY, 0));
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
