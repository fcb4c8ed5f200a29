// The display languages, each backed by a message catalog, with every name the world outside
// knows each by; and the one process-wide current locale that every lookup reads.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vantrel::i18n {

enum class Locale { EnUS, ZhCN };

// One language the program speaks: the one table that config.toml's setting, the system's
// locale, the UI toolkit and the language select all read.
struct Language {
    i18n::Locale Locale;
    std::string_view ConfigName;  // "en_US": what config.toml's language setting stores
    std::string_view Prefix;      // "en": the language part of a system locale name, any case
    std::string_view ToolkitTag;  // "en": the tag the toolkit's own texts are chosen by
    std::string_view LabelKey;    // the catalog key of its row in the language select
};

// In the order the language select and the toolkit list them.
inline constexpr std::array<Language, 2> kLanguages{{
    {Locale::EnUS, "en_US", "en", "en", "settings.language.en"},
    {Locale::ZhCN, "zh_CN", "zh", "zh-Hans", "settings.language.zh"},
}};

// The locale's row; a value cast from outside the enumeration gets the first, the fallback.
constexpr const Language& LanguageOf(Locale locale) {
    for (const Language& language : kLanguages) {
        if (language.Locale == locale) return language;
    }
    return kLanguages.front();
}

// "en_US" or "zh_CN", the text that config.toml's language setting stores.
std::string_view LocaleName(Locale locale);

// The language whose ConfigName is exactly the text; nothing for any other text, which the
// setting shows as "Follow system".
std::optional<Locale> LocaleOfConfigName(std::string_view text);

// Exact, case-sensitive match after trimming surrounding white space against a language's
// prefix, its config name with "_" or "-", and its toolkit tag: "en", "en_US", "en-US" give
// EnUS; "zh", "zh_CN", "zh-CN", "zh-Hans" give ZhCN; anything else nothing.
std::optional<Locale> ParseLocale(std::string_view text);

// Written on the UI thread, read from any thread. Starts as EnUS.
void SetLocale(Locale locale);
Locale CurrentLocale();

}  // namespace vantrel::i18n
