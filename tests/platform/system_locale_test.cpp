#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/system_locale.h"

namespace vantrel::platform {
namespace {

#ifdef _WIN32

TEST(UserDefaultLocaleName, IsTheSystemsLocaleNameInFull) {
    std::optional<std::string> name = UserDefaultLocaleName();
    ASSERT_TRUE(name.has_value());
    // A BCP 47 style name such as "en-US" or "zh-Hans-CN", with no terminator carried over.
    EXPECT_TRUE(std::regex_match(*name, std::regex("[a-z]{2,3}(-[A-Za-z0-9]{2,8})*"))) << *name;

    // The same locale asked the other way round, through its LCID.
    wchar_t viaLcid[LOCALE_NAME_MAX_LENGTH] = {};
    ASSERT_GT(LCIDToLocaleName(GetUserDefaultLCID(), viaLcid, LOCALE_NAME_MAX_LENGTH, 0), 0);
    EXPECT_EQ(*name, std::string(viaLcid, viaLcid + wcslen(viaLcid)));
}

#else

TEST(UserDefaultLocaleName, LinuxHasNoneAndLeavesItToTheLocaleVariables) {
    EXPECT_EQ(UserDefaultLocaleName(), std::nullopt);
}

#endif

}  // namespace
}  // namespace vantrel::platform
