// The system's texts for Win32 error codes (built and run only for Windows).
#ifdef _WIN32
#include "platform/win/win32_error.h"

#include <gtest/gtest.h>

namespace vantrel::platform {
namespace {

TEST(Win32ErrorText, GivesTheSystemsTextReadyToEmbedOrTheNumber) {
    const std::string denied = Win32ErrorText(5);  // ERROR_ACCESS_DENIED
    ASSERT_FALSE(denied.empty());
    EXPECT_NE(denied, "error 5");
    EXPECT_NE(denied.find("ccess"), std::string::npos) << denied;
    for (char end : {'.', '\n', '\r', ' '})
        EXPECT_NE(denied.back(), end) << denied;
    EXPECT_EQ(Win32ErrorText(0xDEADBEEF), "error 3735928559");
}

}  // namespace
}  // namespace vantrel::platform
#endif
