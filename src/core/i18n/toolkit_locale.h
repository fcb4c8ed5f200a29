// The language tags handed to the UI toolkit, so that its own built-in texts (standard
// dialog buttons and the like) follow the program's display locale.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/i18n/locale.h"

namespace vantrel::i18n {

// Every language the program supports, in the order the toolkit is told them.
inline constexpr std::array<std::string_view, kLanguages.size()> kToolkitLanguageTags = [] {
    std::array<std::string_view, kLanguages.size()> tags;
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        tags[i] = kLanguages[i].ToolkitTag;
    return tags;
}();

constexpr std::string_view ToolkitLanguageTag(Locale locale) {
    return LanguageOf(locale).ToolkitTag;
}

// The toolkit's active language for the current locale.
inline std::string_view ActiveToolkitLanguageTag() {
    return ToolkitLanguageTag(CurrentLocale());
}

}  // namespace vantrel::i18n
