// Message lookup in the current locale's catalog: T for plain messages, Tf for those
// with formatting verbs (see message_format.h).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/i18n/message_format.h"

namespace vantrel::i18n {

// The current locale's message, else the en_US message, else the key itself.
std::string T(std::string_view key);

// T(key) formatted with the arguments.
template <typename... Args>
std::string Tf(std::string_view key, Args&&... args) {
    const std::array<Arg, sizeof...(Args)> list{Arg(std::forward<Args>(args))...};
    return Format(T(key), list);
}

}  // namespace vantrel::i18n
