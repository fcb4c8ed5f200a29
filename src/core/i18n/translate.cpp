#include "core/i18n/translate.h"

#include <optional>

#include "core/i18n/catalog.h"
#include "core/i18n/locale.h"

namespace vantrel::i18n {

std::string T(std::string_view key) {
    // Two look-ups at most: a missing zh_CN message never borrows from any locale but en_US.
    const Locale locale = CurrentLocale();
    std::optional<std::string_view> message = FindMessage(locale, key);
    if (!message && locale != Locale::EnUS) message = FindMessage(Locale::EnUS, key);
    return std::string(message.value_or(key));
}

}  // namespace vantrel::i18n
