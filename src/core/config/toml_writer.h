// A small TOML emitter for our two fixed file layouts. The parser (toml++) cannot
// keep our key order and quoting, so the files are written by hand here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::config {

// A literal string ('…') when the text allows one, otherwise a basic string ("…") with escapes.
std::string TomlString(std::string_view text);

class TomlWriter {
public:
    void String(std::string_view key, std::string_view value);
    void Bool(std::string_view key, bool value);
    void Int(std::string_view key, std::int64_t value);
    void Table(std::string_view name);       // a blank line, then [name]
    void ArrayTable(std::string_view name);  // a blank line, then [[name]]

    const std::string& Text() const { return out; }

private:
    void line(std::string_view key, std::string_view value);
    std::string out;
};

}  // namespace vantrel::config
