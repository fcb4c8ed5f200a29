#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/i18n/message_format.h"

namespace vantrel::i18n {
namespace {

struct Case {
    const char* pattern;
    std::vector<Arg> args;
    std::string expected;
};

void expectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.pattern, c.args), c.expected) << '"' << c.pattern << '"';
}

TEST(MessageFormat, NumbersTakeTheirShortestExactDecimalForm) {
    expectAll({
        {"%g s", {0.2}, "0.2 s"},
        {"%g s", {0.5}, "0.5 s"},
        {"%g s", {1.0}, "1 s"},
        {"%g s", {1.5}, "1.5 s"},
        {"%g s", {2.0}, "2 s"},
        // printf's %g would round this to 0.3 and lose the value.
        {"%g", {0.1 + 0.2}, "0.30000000000000004"},
        {"%g", {100000.0}, "100000"},
        {"%g", {1e6}, "1e+06"},
        {"%g", {-0.25f}, "-0.25"},
        {"%g", {7}, "7"},
        {"%v|%s", {0.2, 1.5}, "0.2|1.5"},
        {"%d", {42}, "42"},
        {"%d", {-7LL}, "-7"},
        {"%d|%d", {UINT64_MAX, INT64_MIN}, "18446744073709551615|-9223372036854775808"},
        {"%d", {3.0}, "3"},
        {"%s|%v", {12, 0u}, "12|0"},
    });
}

TEST(MessageFormat, TextVerbsAndQuotingWithEscapes) {
    expectAll({
        {"%s", {"plain"}, "plain"},
        {"%v", {std::string("value")}, "value"},
        {"open %q", {"C:\\Users\\me \"x\""}, "open \"C:\\\\Users\\\\me \\\"x\\\"\""},
        {"%q", {"line\nnext\ttab\r"}, "\"line\\nnext\\ttab\\r\""},
        {"%q", {std::string("bell\a nul\0 del\x7f", 15)}, "\"bell\\a nul\\x00 del\\x7f\""},
        {"%q", {"中文 ✕"}, "\"中文 ✕\""},
        {"%q", {""}, "\"\""},
    });
}

TEST(MessageFormat, ExplicitIndexesPickArgumentsAndPlainVerbsContinueAfterThem) {
    expectAll({
        {"%[1]s %[2]s is already the newest version.",
         {"Vantrel", "0.6.5"},
         "Vantrel 0.6.5 is already the newest version."},
        {"%[2]s, %[1]s", {"first", "second"}, "second, first"},
        {"%[2]s %s", {"a", "b", "c"}, "b c"},
        {"%[1]s %s %s", {"a", "b"}, "a b %!s(MISSING)"},
        {"%[1]g%%", {12.5}, "12.5%"},
    });
}

TEST(MessageFormat, APercentThatStartsNoVerbIsShownAsIs) {
    expectAll({
        {"Debug strip %", {}, "Debug strip %"},
        {"100%%", {}, "100%"},
        {"%% of %s", {"day"}, "% of day"},
        {"50% off %s", {"today"}, "50% off today"},
        {"%z%s", {"x"}, "%zx"},
        {"%5d", {1}, "%5d"},
        {"%[1", {"x"}, "%[1"},
        {"%[x]s", {"x"}, "%[x]s"},
        {"%[]s", {"x"}, "%[]s"},
        {"%[1]", {"x"}, "%[1]"},
        {"%", {}, "%"},
    });
}

TEST(MessageFormat, MistakesStayVisibleInsteadOfFailing) {
    expectAll({
        {"%s and %s", {"one"}, "one and %!s(MISSING)"},
        {"%g s", {}, "%!g(MISSING) s"},
        {"%[3]s", {"a", "b"}, "%!s(BADINDEX)"},
        {"%[0]s", {"a"}, "%!s(BADINDEX)"},
        {"%[99999999999999999999999]s", {"a"}, "%!s(BADINDEX)"},
        {"%d", {"abc"}, "%!d(string=abc)"},
        {"%g", {"abc"}, "%!g(string=abc)"},
        {"%d", {1.5}, "%!d(float64=1.5)"},
        {"%d", {1e300}, "%!d(float64=1e+300)"},
        {"%q", {5}, "%!q(int=5)"},
        // Arguments a message does not use are left out.
        {"no verbs", {"a", 1}, "no verbs"},
    });
}

}  // namespace
}  // namespace vantrel::i18n
