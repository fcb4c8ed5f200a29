#include "core/i18n/system_locale.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "core/config/options.h"

namespace vantrel::i18n {
namespace {

std::mutex sourceMutex;
SystemLocaleNameSource source;

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// Only the language part decides: zh-TW and en-GB land on the one catalog of their language.
std::optional<Locale> byLanguagePrefix(const std::string& lowered) {
    for (const Language& language : kLanguages) {
        if (lowered.starts_with(language.Prefix)) return language.Locale;
    }
    return std::nullopt;
}

std::optional<std::string> osLocaleName() {
    SystemLocaleNameSource ask;
    {
        std::lock_guard lock(sourceMutex);
        ask = source;
    }
    // Asked outside the lock, so a slow OS call never holds up a thread installing a source.
    return ask ? ask() : std::nullopt;
}

std::optional<Locale> fromEnvironment() {
    for (const char* name : {"LC_ALL", "LANG", "LANGUAGE"}) {
        const char* raw = std::getenv(name);
        if (raw == nullptr) continue;
        const std::string value = lowerAscii(config::TrimSpace(raw));
        if (value.empty()) continue;
        if (std::optional<Locale> locale = byLanguagePrefix(value)) return locale;
    }
    return std::nullopt;
}

}  // namespace

void SetSystemLocaleNameSource(SystemLocaleNameSource newSource) {
    std::lock_guard lock(sourceMutex);
    source = std::move(newSource);
}

Locale SystemLocale() {
    if (std::optional<std::string> name = osLocaleName()) {
        if (std::optional<Locale> locale = byLanguagePrefix(lowerAscii(std::move(*name)))) return *locale;
    }
    return fromEnvironment().value_or(Locale::EnUS);
}

Locale Resolve(std::string_view language) {
    if (std::optional<Locale> locale = ParseLocale(language)) return *locale;
    return SystemLocale();
}

}  // namespace vantrel::i18n
