// Printf-style formatting of catalog messages and diagnostics. The verbs:
//   %s %v  an argument in its plain form (text as is, a number as %d or %g would write it)
//   %d     an integer
//   %g     a number in its shortest exact decimal form: 0.2, 1, 1.5, 1e+06
//   %q     a text in double quotes, with C-style escapes
//   %%     a percent sign
//   %[n]s  argument n (from 1) with any verb above; a plain verb after it takes argument n+1
// A "%" that starts none of these stays literally in the text. Faults stay visible in the
// result instead of failing: "%!s(MISSING)", "%!s(BADINDEX)", "%!d(string=abc)".
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace vantrel::i18n {

// bool and the character types are no integers here: they would print as numbers by surprise.
template <typename T>
concept IntegerArgument =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

// One formatting argument: a text or a number.
class Arg {
public:
    using Value = std::variant<std::string, std::int64_t, std::uint64_t, double>;

    Arg(std::string_view text) : held(std::string(text)) {}
    Arg(const char* text) : held(std::string(text)) {}
    Arg(const std::string& text) : held(text) {}
    template <IntegerArgument I>
    Arg(I number) {
        if constexpr (std::is_signed_v<I>)
            held = static_cast<std::int64_t>(number);
        else
            held = static_cast<std::uint64_t>(number);
    }
    template <std::floating_point F>
    Arg(F number) : held(static_cast<double>(number)) {}

    const Value& value() const { return held; }

private:
    Value held;
};

std::string Format(std::string_view pattern, std::span<const Arg> args);

}  // namespace vantrel::i18n
