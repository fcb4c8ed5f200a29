// Outside text on its way into a message: escaped so that it cannot change how the message
// reads, and cut short.
#include <gtest/gtest.h>

#include <string>

#include "core/text/untrusted_text.h"

namespace vantrel::text {
namespace {

TEST(UntrustedText, EscapesWhatCouldChangeHowAMessageReads) {
    struct Case {
        const char* why;
        std::string in;
        std::string escaped;
        std::string quoted;
    };
    const Case cases[] = {
        {"plain", "https://h/V.exe", "https://h/V.exe", "\"https://h/V.exe\""},
        {"a second line", "a\nb\r\tc", "a\\nb\\r\\tc", "\"a\\nb\\r\\tc\""},
        {"terminal control", "a\x1b[2Jb\x7f", "a\\x1b[2Jb\\x7f", "\"a\\x1b[2Jb\\x7f\""},
        {"quotes end only a quoted value", "say \"hi\" \\o/", "say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        {"right-to-left override", "exe.\u202etxt", "exe.\\u202etxt", "\"exe.\\u202etxt\""},
        {"zero-width space and byte-order mark", "a\u200bb\ufeff", "a\\u200bb\\ufeff",
         "\"a\\u200bb\\ufeff\""},
        {"a tag character", "a\U000E0041", "a\\U000e0041", "\"a\\U000e0041\""},
        {"a C1 control", "a\u0085b", "a\\u0085b", "\"a\\u0085b\""},
        {"words of other languages stay", "更新 — é", "更新 — é", "\"更新 — é\""},
        {"bytes that are not UTF-8", "a\xff\xc3(\xed\xa0\x80", "a\\xff\\xc3(\\xed\\xa0\\x80",
         "\"a\\xff\\xc3(\\xed\\xa0\\x80\""},
        {"a sequence cut at the end", "a\xe6\x9b", "a\\xe6\\x9b", "\"a\\xe6\\x9b\""},
        {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf", "\"\\xc0\\xaf\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeUntrusted(c.in), c.escaped) << c.why;
        EXPECT_EQ(QuoteUntrusted(c.in), c.quoted) << c.why;
    }
}

TEST(UntrustedText, IsCutToItsLengthInCharactersNotBytes) {
    EXPECT_EQ(QuoteUntrusted(std::string(80, 'x')), "\"" + std::string(80, 'x') + "\"");
    EXPECT_EQ(QuoteUntrusted(std::string(81, 'x')), "\"" + std::string(80, 'x') + "\"…");
    EXPECT_EQ(EscapeUntrusted("abcdef", 3), "abc…");
    // Three characters of six bytes each way: never half a character.
    EXPECT_EQ(EscapeUntrusted("更新了吗", 3), "更新了…");
    EXPECT_EQ(EscapeUntrusted("a\nbc", 2), "a\\n…");
    EXPECT_EQ(EscapeUntrusted("", 3), "");
    EXPECT_EQ(QuoteUntrusted(""), "\"\"");
}

}  // namespace
}  // namespace vantrel::text
