#include "core/i18n/catalog.h"

#include <unordered_map>

namespace vantrel::i18n {
namespace {

using Index = std::unordered_map<std::string_view, std::string_view>;

Index indexOf(std::span<const Message> messages) {
    Index index;
    index.reserve(messages.size());
    for (const Message& m : messages)
        index.emplace(m.key, m.text);
    return index;
}

}  // namespace

std::span<const Message> CatalogMessages(Locale locale) {
    return locale == Locale::ZhCN ? ChineseMessages() : EnglishMessages();
}

std::optional<std::string_view> FindMessage(Locale locale, std::string_view key) {
    // Built on first use (thread-safe) from tables that are constant from the start.
    static const Index english = indexOf(EnglishMessages());
    static const Index chinese = indexOf(ChineseMessages());
    const Index& index = locale == Locale::ZhCN ? chinese : english;
    auto it = index.find(key);
    if (it == index.end()) return std::nullopt;
    return it->second;
}

}  // namespace vantrel::i18n
