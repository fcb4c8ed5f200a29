#include "core/i18n/catalog.h"

#include <unordered_map>

namespace vantrel::i18n {
namespace {

using Index = std::unordered_map<std::string_view, std::string_view>;

Index indexOf(std::span<const Message> main, std::span<const Message> history) {
    Index index;
    index.reserve(main.size() + history.size());
    for (std::span<const Message> table : {main, history}) {
        for (const Message& m : table)
            index.emplace(m.key, m.text);
    }
    return index;
}

}  // namespace

std::span<const Message> CatalogMessages(Locale locale) {
    return locale == Locale::ZhCN ? ChineseMessages() : EnglishMessages();
}

std::optional<std::string_view> FindMessage(Locale locale, std::string_view key) {
    // Built on first use (thread-safe) from tables that are constant from the start.
    static const Index english = indexOf(EnglishMessages(), HistoryMessages(Locale::EnUS));
    static const Index chinese = indexOf(ChineseMessages(), HistoryMessages(Locale::ZhCN));
    const Index& index = locale == Locale::ZhCN ? chinese : english;
    auto it = index.find(key);
    if (it == index.end()) return std::nullopt;
    return it->second;
}

}  // namespace vantrel::i18n
