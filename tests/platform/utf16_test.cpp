// The UTF-8/UTF-16 boundary of the Windows adapters (built and run only for Windows).
#ifdef _WIN32
#include "platform/win/utf16.h"

#include <gtest/gtest.h>

namespace vantrel::platform {
namespace {

TEST(Utf16, ConvertsBothWaysAndRefusesInvalidUtf8) {
    struct Case {
        std::string utf8;
        std::wstring utf16;
    } cases[] = {
        {"", L""},
        {"Local\\net.vantrel.Vantrel", L"Local\\net.vantrel.Vantrel"},
        {"\xE4\xB8\xAD\xE6\x96\x87", L"\x4E2D\x6587"},  // 中文
        {"\xF0\x9F\x98\x80", L"\xD83D\xDE00"},          // outside the BMP: a surrogate pair
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    }
    EXPECT_EQ(Utf8ToUtf16("bad \xFF byte"), std::nullopt);
    EXPECT_EQ(Utf8ToUtf16("\xC3"), std::nullopt);  // cut short
    EXPECT_EQ(Utf16ToUtf8(L"a\xD800"
                          L"b"),
              "a\xEF\xBF\xBD"
              "b");  // unpaired surrogate
}

}  // namespace
}  // namespace vantrel::platform
#endif
