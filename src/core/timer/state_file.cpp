/*
 * Converts the tracker's saved state between in-memory structs and file text. DecodePersisted
 * parses TOML and fills a Persisted key by key through readKey, then reads each "sessions" table
 * into a PersistedSegment. EncodePersisted writes the same keys back through TomlWriter in a fixed
 * order, after a header. DecodeLegacyState reads the older JSON form. The segment helpers turn a
 * Segment's instants into RFC 3339 text and back, with an empty end marking the running segment.
 */
#include "core/timer/state_file.h"

#include <toml++/toml.h>
#include <nlohmann/json.hpp>

#include "core/config/toml_writer.h"

namespace vantrel::timer {
namespace {

// Prepended to every encoded file; it starts with "#", so TOML parsing skips it as a comment.
constexpr std::string_view kHeader =
    "# Vantrel \xE5\xBD\x93\xE6\x97\xA5\xE8\xAE\xA1\xE6\x97\xB6\xE7\x8A\xB6\xE6\x80\x81"
    "\xEF\xBC\x88\xE7\xA8\x8B\xE5\xBA\x8F\xE8\x87\xAA\xE5\x8A\xA8\xE7\xBB\xB4\xE6\x8A\xA4\xEF\xBC\x89\n\n";

// Reads one key into out when present; a present key of another type is an error.
template <typename T>
bool readKey(const toml::table& t, std::string_view key, T& out, std::string& err) {
    // A missing key returns true and leaves out at its default, so older files missing newer keys
    // still decode.
    const toml::node* n = t.get(key);
    if (n == nullptr) return true;
    // value_exact accepts only the exact TOML type, so an integer under a string key fails instead
    // of converting.
    if (auto v = n->value_exact<T>()) {
        out = *v;
        return true;
    }
    err = "state: key " + std::string(key) + " has the wrong type";
    return false;
}

}  // namespace

Result<Persisted> DecodePersisted(std::string_view content) {
    toml::table root;
    try {
        root = toml::parse(content);
    } catch (const toml::parse_error& e) {
        return {{}, Error("state: " + std::string(e.description()))};
    }
    Persisted p;
    std::string err;
    // The && chain stops at the first failing key, so err holds that key's message alone.
    bool ok = readKey(root, "day", p.day, err) && readKey(root, "mode", p.mode, err) &&
              readKey(root, "work_total", p.work_total, err) &&
              readKey(root, "rest_total", p.rest_total, err) && readKey(root, "alerted", p.alerted, err) &&
              readKey(root, "last_notify_at", p.last_notify_at, err) &&
              readKey(root, "segment_milestone_at", p.segment_milestone_at, err) &&
              readKey(root, "segment_start", p.segment_start, err) &&
              readKey(root, "last_alive_at", p.last_alive_at, err) &&
              readKey(root, "idle_break", p.idle_break, err);
    if (!ok) return {{}, Error(err)};
    // Without a "sessions" key, segments stays empty; each entry's missing keys keep mode 0 and
    // empty strings.
    if (const toml::node* n = root.get("sessions")) {
        const toml::array* arr = n->as_array();
        if (arr == nullptr) return {{}, Error("state: key sessions has the wrong type")};
        for (const toml::node& item : *arr) {
            const toml::table* t = item.as_table();
            if (t == nullptr) return {{}, Error("state: a sessions entry is not a table")};
            PersistedSegment s;
            if (!readKey(*t, "mode", s.mode, err) || !readKey(*t, "start", s.start, err) ||
                !readKey(*t, "end", s.end, err)) {
                return {{}, Error(err)};
            }
            p.segments.push_back(std::move(s));
        }
    }
    return {std::move(p), {}};
}

std::string EncodePersisted(const Persisted& p) {
    config::TomlWriter w;
    w.String("day", p.day);
    w.Int("mode", p.mode);
    w.String("work_total", p.work_total);
    w.String("rest_total", p.rest_total);
    w.Bool("alerted", p.alerted);
    w.String("last_notify_at", p.last_notify_at);
    w.String("segment_milestone_at", p.segment_milestone_at);
    w.String("segment_start", p.segment_start);
    w.String("last_alive_at", p.last_alive_at);
    // Omitted when false, so files without an idle Break carry no such key.
    if (p.idle_break) w.Bool("idle_break", true);
    for (const PersistedSegment& s : p.segments) {
        // Each call opens a new [[sessions]] table and the following keys land in it, so every
        // top-level key must be written before the first one.
        w.ArrayTable("sessions");
        w.Int("mode", s.mode);
        w.String("start", s.start);
        w.String("end", s.end);
    }
    return std::string(kHeader) + w.Text();
}

std::optional<LegacyState> DecodeLegacyState(std::string_view content) {
    // With exceptions off, bad syntax yields a discarded value instead of throwing.
    nlohmann::json j = nlohmann::json::parse(content, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    LegacyState s;
    auto read = [&](const char* key, auto& out) {
        auto it = j.find(key);
        // A JSON null counts as absent and keeps the default.
        if (it == j.end() || it->is_null()) return true;
        using T = std::decay_t<decltype(out)>;
        if constexpr (std::is_same_v<T, std::string>) {
            if (!it->is_string()) return false;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!it->is_boolean()) return false;
        } else {
            // Only integer numbers pass, so 1.5 under "work_ns" gives nullopt.
            if (!it->is_number_integer()) return false;
        }
        out = it->template get<T>();
        return true;
    };
    if (!read("day", s.day) || !read("mode", s.mode) || !read("work_ns", s.work_ns) ||
        !read("rest_ns", s.rest_ns) || !read("alerted", s.alerted) || !read("segment_ns", s.segment_ns)) {
        return std::nullopt;
    }
    return s;
}

std::string instantText(const Instant& t) {
    // The zero instant becomes empty text, which segmentFromPersisted reads back as an open end.
    return t.IsZero() ? std::string() : t.Rfc3339();
}

PersistedSegment segmentToPersisted(const Segment& e) {
    return PersistedSegment{static_cast<std::int64_t>(e.Mode), e.Start.Rfc3339(), instantText(e.End)};
}

std::optional<Segment> segmentFromPersisted(const PersistedSegment& p) {
    std::optional<Instant> start = Instant::ParseRfc3339(p.start);
    if (!start) return std::nullopt;
    // End starts as the zero instant, so an empty end text leaves the segment running.
    Segment e{static_cast<Mode>(p.mode), *start, Instant{}};
    if (!p.end.empty()) {
        std::optional<Instant> end = Instant::ParseRfc3339(p.end);
        // A non-empty end that fails to parse rejects the whole segment rather than leaving it
        // open.
        if (!end) return std::nullopt;
        e.End = *end;
    }
    return e;
}

}  // namespace vantrel::timer
