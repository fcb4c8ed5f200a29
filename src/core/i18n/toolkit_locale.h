// The language tags handed to the UI toolkit, so that its own built-in texts (standard
// dialog buttons and the like) follow the program's display locale.
#pragma once

#include <array>
#include <string_view>

#include "core/i18n/locale.h"

namespace vantrel::i18n {

// Every language the program supports, in the order the toolkit is told them.
inline constexpr std::array<std::string_view, 2> kToolkitLanguageTags{"en", "zh-Hans"};

constexpr std::string_view ToolkitLanguageTag(Locale locale) {
    return locale == Locale::ZhCN ? kToolkitLanguageTags[1] : kToolkitLanguageTags[0];
}

// The toolkit's active language for the current locale.
inline std::string_view ActiveToolkitLanguageTag() {
    return ToolkitLanguageTag(CurrentLocale());
}

}  // namespace vantrel::i18n
