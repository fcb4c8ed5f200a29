/*
 * Builds TOML text by hand. TomlString writes a literal string only when the text is valid UTF-8
 * with no apostrophe and no control byte, and otherwise writes an escaped basic string. Both paths
 * depend on utf8Length accepting only well-formed sequences. TomlWriter appends lines to one
 * buffer in call order, and Text returns the result. Keys and table names are written verbatim,
 * without checks.
 */
#include "core/config/toml_writer.h"

#include <cstdio>

namespace vantrel::config {
namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not valid.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    std::size_t n;
    std::uint32_t cp;
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 can only begin overlong two-byte forms, and 0x80–0xBF are continuation bytes,
    // so none of them may lead a sequence.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, cp = c & 0x07;
    else
        return 0;
    // A sequence cut off by the end of the text is invalid.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // E0 80 80 decodes to 0, which needs no three bytes, so it is rejected as overlong.
    bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    // ED A0 80 gives the surrogate U+D800, and F4 90 80 80 gives 0x110000. Both are rejected.
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool literalAllowed(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // Tab also counts as a control byte here, so "a\tb" goes to the basic form and is written
        // as \t.
        if (c == '\'' || c < 0x20 || c == 0x7F) return false;
        std::size_t n = utf8Length(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

}  // namespace

std::string TomlString(std::string_view s) {
    if (literalAllowed(s)) return "'" + std::string(s) + "'";
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = utf8Length(s, i);
        if (n == 0) {
            // TOML files are UTF-8 only: a stray byte is written as U+FFFD so the file stays readable.
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04X", c);
                    out += buf;
                } else {
                    // n exceeds 1 only for a lead byte of 0xC2 or above, so each escaped case
                    // above is a single byte. A multi-byte character is copied whole.
                    out.append(s.substr(i, n));
                }
        }
        i += n;
    }
    return out + "\"";
}

void TomlWriter::line(std::string_view key, std::string_view value) {
    out.append(key).append(" = ").append(value).append("\n");
}

void TomlWriter::String(std::string_view key, std::string_view value) {
    line(key, TomlString(value));
}

void TomlWriter::Bool(std::string_view key, bool value) {
    line(key, value ? "true" : "false");
}

void TomlWriter::Int(std::string_view key, std::int64_t value) {
    line(key, std::to_string(value));
}

void TomlWriter::Table(std::string_view name) {
    out.append("\n[").append(name).append("]\n");
}

void TomlWriter::ArrayTable(std::string_view name) {
    out.append("\n[[").append(name).append("]]\n");
}

}  // namespace vantrel::config
