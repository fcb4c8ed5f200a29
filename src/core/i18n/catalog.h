// The two message catalogs: one table of dotted keys and UTF-8 messages per locale,
// fixed at build time and read-only, so any thread may read them.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "core/i18n/locale.h"

namespace vantrel::i18n {

struct Message {
    std::string_view key;
    std::string_view text;
};

// Both catalogs hold the same keys: those every screen shows, plus a few kept for
// other builds of the program.
inline constexpr std::size_t kCatalogSize = 207;

// The catalog of one locale, in its source order.
std::span<const Message> CatalogMessages(Locale locale);

// The messages of the Time table's history in one locale, kept apart from the catalogs
// above; both tables hold the same keys, none of them a key of the main catalogs.
std::span<const Message> HistoryMessages(Locale locale);

// The message of the key in exactly this locale's catalog or history table; no fallback.
std::optional<std::string_view> FindMessage(Locale locale, std::string_view key);

// Defined by catalog_en.cpp and catalog_zh.cpp.
std::span<const Message> EnglishMessages();
std::span<const Message> ChineseMessages();

}  // namespace vantrel::i18n
