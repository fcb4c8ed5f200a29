#include "core/text/untrusted_text.h"

#include <optional>

namespace vantrel::text {
namespace {

constexpr char kHex[] = "0123456789abcdef";

struct CodePoint {
    char32_t value;
    std::size_t length;  // bytes
};

// The code point at the start of s, or nothing when s does not start with well-formed UTF-8
// (overlong forms, surrogates and values past U+10FFFF are not).
std::optional<CodePoint> decode(std::string_view s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    struct Lead {
        std::size_t length;
        char32_t bits;   // of the first byte
        char32_t least;  // the smallest value this length may carry
    };
    Lead lead;
    if (b0 >= 0xc2 && b0 <= 0xdf)
        lead = {2, b0 & 0x1fu, 0x80};
    else if (b0 >= 0xe0 && b0 <= 0xef)
        lead = {3, b0 & 0x0fu, 0x800};
    else if (b0 >= 0xf0 && b0 <= 0xf4)
        lead = {4, b0 & 0x07u, 0x10000};
    else
        return std::nullopt;
    if (s.size() < lead.length) return std::nullopt;
    char32_t value = lead.bits;
    for (std::size_t i = 1; i < lead.length; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xc0) != 0x80) return std::nullopt;
        value = (value << 6) | (b & 0x3f);
    }
    if (value < lead.least || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) return std::nullopt;
    return CodePoint{value, lead.length};
}

// Characters that draw nothing, or change the order or look of the text around them.
bool invisible(char32_t c) {
    return (c >= 0x80 && c <= 0x9f) || c == 0xad || c == 0x61c || c == 0x180e ||
           (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x206f) ||
           c == 0xfeff || (c >= 0xfff9 && c <= 0xfffb) || (c >= 0xe0000 && c <= 0xe007f);
}

void appendByte(std::string& out, unsigned char b) {
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xf];
}

void appendCodePoint(std::string& out, char32_t c) {
    const bool wide = c > 0xffff;
    out += wide ? "\\U" : "\\u";
    for (int shift = wide ? 28 : 12; shift >= 0; shift -= 4)
        out += kHex[(c >> shift) & 0xf];
}

std::string escape(std::string_view text, std::size_t maxChars, bool quoted) {
    std::string out;
    if (quoted) out += '"';
    std::size_t chars = 0;
    while (!text.empty()) {
        if (chars == maxChars) {
            if (quoted) out += '"';
            out += "…";
            return out;
        }
        ++chars;
        const auto b = static_cast<unsigned char>(text[0]);
        if (b < 0x80) {
            text.remove_prefix(1);
            switch (b) {
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                case '"':
                case '\\':
                    if (quoted) out += '\\';
                    out += static_cast<char>(b);
                    break;
                default:
                    if (b < 0x20 || b == 0x7f)
                        appendByte(out, b);
                    else
                        out += static_cast<char>(b);
            }
            continue;
        }
        const std::optional<CodePoint> cp = decode(text);
        if (!cp) {
            appendByte(out, b);
            text.remove_prefix(1);
            continue;
        }
        if (invisible(cp->value))
            appendCodePoint(out, cp->value);
        else
            out.append(text.substr(0, cp->length));
        text.remove_prefix(cp->length);
    }
    if (quoted) out += '"';
    return out;
}

}  // namespace

std::string EscapeUntrusted(std::string_view text, std::size_t maxChars) {
    return escape(text, maxChars, false);
}

std::string QuoteUntrusted(std::string_view text, std::size_t maxChars) {
    return escape(text, maxChars, true);
}

}  // namespace vantrel::text
