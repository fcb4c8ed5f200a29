#include "core/i18n/locale.h"

#include <array>
#include <atomic>
#include <string>
#include <utility>

#include "core/config/options.h"

namespace vantrel::i18n {
namespace {

std::atomic<Locale> current{Locale::EnUS};

}  // namespace

std::string_view LocaleName(Locale locale) {
    return locale == Locale::ZhCN ? "zh_CN" : "en_US";
}

std::optional<Locale> ParseLocale(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, Locale>, 7> spellings{{
        {"en", Locale::EnUS},
        {"en_US", Locale::EnUS},
        {"en-US", Locale::EnUS},
        {"zh", Locale::ZhCN},
        {"zh_CN", Locale::ZhCN},
        {"zh-CN", Locale::ZhCN},
        {"zh-Hans", Locale::ZhCN},
    }};
    const std::string trimmed = config::TrimSpace(text);
    for (const auto& [spelling, locale] : spellings) {
        if (trimmed == spelling) return locale;
    }
    return std::nullopt;
}

void SetLocale(Locale locale) {
    // A value cast from outside the enumeration has no catalog; the fallback takes its place.
    current.store(locale == Locale::ZhCN ? Locale::ZhCN : Locale::EnUS);
}

Locale CurrentLocale() {
    return current.load();
}

}  // namespace vantrel::i18n
