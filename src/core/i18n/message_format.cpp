#include "core/i18n/message_format.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace vantrel::i18n {
namespace {

constexpr std::string_view kVerbs = "sdvqg";

template <typename Integer>
std::string integerText(Integer n) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
    return std::string(buf, end);
}

// The shortest text that reads back as the same double, in %g layout (exponent below -4
// or from 6 up goes scientific): 0.2 stays 0.2 where printf's %g would not round-trip.
std::string shortestText(double x) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general).ptr;
    return std::string(buf, end);
}

std::optional<std::int64_t> exactInteger(double x) {
    // 2^63 is exact as a double; anything from there up does not fit.
    if (!std::isfinite(x) || x != std::trunc(x) || x < -0x1p63 || x >= 0x1p63) return std::nullopt;
    return static_cast<std::int64_t>(x);
}

void appendQuoted(std::string& out, std::string_view text) {
    static constexpr std::string_view escaped = "\"\\\a\b\f\n\r\t\v";
    static constexpr std::string_view letters = "\"\\abfnrtv";
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (const std::size_t at = escaped.find(c); at != std::string_view::npos) {
            out += '\\';
            out += letters[at];
        } else if (byte < 0x20 || byte == 0x7f) {
            // Other control bytes would be invisible or break a log line; UTF-8 stays as is.
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

void appendFault(std::string& out, char verb, std::string_view detail) {
    out += "%!";
    out += verb;
    out += '(';
    out += detail;
    out += ')';
}

void appendInteger(std::string& out, char verb, const std::string& digits) {
    if (verb == 'q')
        appendFault(out, verb, "int=" + digits);
    else
        out += digits;
}

void appendArg(std::string& out, char verb, const Arg& arg) {
    if (const auto* text = std::get_if<std::string>(&arg.value())) {
        if (verb == 's' || verb == 'v')
            out += *text;
        else if (verb == 'q')
            appendQuoted(out, *text);
        else
            appendFault(out, verb, "string=" + *text);
    } else if (const auto* n = std::get_if<std::int64_t>(&arg.value())) {
        appendInteger(out, verb, integerText(*n));
    } else if (const auto* u = std::get_if<std::uint64_t>(&arg.value())) {
        appendInteger(out, verb, integerText(*u));
    } else {
        const double x = std::get<double>(arg.value());
        if (verb == 'd') {
            if (std::optional<std::int64_t> n = exactInteger(x))
                out += integerText(*n);
            else
                appendFault(out, verb, "float64=" + shortestText(x));
        } else if (verb == 'q') {
            appendFault(out, verb, "float64=" + shortestText(x));
        } else {
            out += shortestText(x);
        }
    }
}

}  // namespace

std::string Format(std::string_view pattern, std::span<const Arg> args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t next = 0;  // the argument a plain verb takes
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        if (pattern.substr(i + 1).starts_with('%')) {
            out += '%';
            ++i;
            continue;
        }

        // Scan "[n]" and the verb letter without committing: a "%" that starts no verb is text.
        std::size_t at = i + 1;
        std::optional<std::size_t> position;  // 1-based, as written
        if (pattern.substr(at).starts_with('[')) {
            const std::size_t close = pattern.find(']', at);
            std::size_t n = 0;
            const char* first = pattern.data() + at + 1;
            const char* last = close == std::string_view::npos ? first : pattern.data() + close;
            auto [end, ec] = std::from_chars(first, last, n);
            if (close == std::string_view::npos || first == last || end != last) {
                out += '%';
                continue;
            }
            // A number too large to hold is as wrong as one past the last argument.
            position = ec == std::errc() ? n : 0;
            at = close + 1;
        }
        if (at >= pattern.size() || kVerbs.find(pattern[at]) == std::string_view::npos) {
            out += '%';
            continue;
        }
        const char verb = pattern[at];
        i = at;

        std::size_t index = next;
        if (position) {
            if (*position == 0 || *position > args.size()) {
                appendFault(out, verb, "BADINDEX");
                continue;
            }
            index = *position - 1;
        }
        next = index + 1;
        if (index >= args.size()) {
            appendFault(out, verb, "MISSING");
            continue;
        }
        appendArg(out, verb, args[index]);
    }
    return out;
}

}  // namespace vantrel::i18n
