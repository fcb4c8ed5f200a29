// Text that came from outside the program (a feed's field, a server's redirect, a network
// library's error naming a host) on its way into a message the user reads or a log line:
// every character that could change how the message reads is escaped, and the text is cut
// short, so a hostile server can neither write a second line, reorder what follows, hide
// characters, nor bury the message under its own words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::text {

// How many characters of outside text a message shows.
inline constexpr std::size_t kUntrustedChars = 80;

// The text with C-style escapes for line breaks, tabs and other control characters (\n, \t,
// \x1b), "\u202e"-style escapes for invisible format characters (bidirectional overrides,
// zero-width spaces, soft hyphens), \xNN for each byte that is not UTF-8, and at most
// maxChars characters of it, then "…" when it was longer.
std::string EscapeUntrusted(std::string_view text, std::size_t maxChars = kUntrustedChars);

// The same in double quotes, with " and \ escaped too: a value inside a sentence.
std::string QuoteUntrusted(std::string_view text, std::size_t maxChars = kUntrustedChars);

}  // namespace vantrel::text
