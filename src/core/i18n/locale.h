// The two display locales, each backed by a message catalog, and the one process-wide
// current locale that every lookup reads.
#pragma once

#include <optional>
#include <string_view>

namespace vantrel::i18n {

enum class Locale { EnUS, ZhCN };

// "en_US" or "zh_CN", the text that config.toml's language setting stores.
std::string_view LocaleName(Locale locale);

// Exact, case-sensitive match after trimming surrounding white space: "en", "en_US",
// "en-US" give EnUS; "zh", "zh_CN", "zh-CN", "zh-Hans" give ZhCN; anything else nothing.
std::optional<Locale> ParseLocale(std::string_view text);

// Written on the UI thread, read from any thread. Starts as EnUS.
void SetLocale(Locale locale);
Locale CurrentLocale();

}  // namespace vantrel::i18n
