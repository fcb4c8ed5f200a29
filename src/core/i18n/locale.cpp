#include "core/i18n/locale.h"

#include <atomic>
#include <string>

#include "core/config/options.h"

namespace vantrel::i18n {
namespace {

std::atomic<Locale> current{Locale::EnUS};

// The config name as a tag, with a hyphen for its underscore: "en_US" reads "en-US".
bool isDashedConfigName(std::string_view text, std::string_view configName) {
    if (text.size() != configName.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char want = configName[i] == '_' ? '-' : configName[i];
        if (text[i] != want) return false;
    }
    return true;
}

}  // namespace

std::string_view LocaleName(Locale locale) {
    return LanguageOf(locale).ConfigName;
}

std::optional<Locale> LocaleOfConfigName(std::string_view text) {
    for (const Language& language : kLanguages) {
        if (text == language.ConfigName) return language.Locale;
    }
    return std::nullopt;
}

std::optional<Locale> ParseLocale(std::string_view text) {
    const std::string trimmed = config::TrimSpace(text);
    for (const Language& language : kLanguages) {
        if (trimmed == language.Prefix || trimmed == language.ConfigName || trimmed == language.ToolkitTag ||
            isDashedConfigName(trimmed, language.ConfigName)) {
            return language.Locale;
        }
    }
    return std::nullopt;
}

void SetLocale(Locale locale) {
    // A value cast from outside the enumeration has no catalog; the fallback takes its place.
    current.store(LanguageOf(locale).Locale);
}

Locale CurrentLocale() {
    return current.load();
}

}  // namespace vantrel::i18n
