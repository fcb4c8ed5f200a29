#include "platform/profile_dir.h"

#include <gtest/gtest.h>

#include "../unit/test_support.h"
#include "core/config/config_file.h"
#include "platform/file_replace.h"

namespace vantrel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::ScopedEnv;
using testing::TempDir;

#ifdef _WIN32
constexpr const char* kHomeVariable = "USERPROFILE";
#else
constexpr const char* kHomeVariable = "HOME";
#endif

TEST(ProfileDir, TheConfigurationLivesUnderTheHomeDirectory) {
    TempDir tmp;
    ScopedEnv home(kHomeVariable, tmp.path().string().c_str());
    Result<fs::path> profile = ProfileDir();
    ASSERT_TRUE(profile.ok()) << profile.error.Message();
    EXPECT_EQ(profile.value, tmp.path());
    Result<fs::path> dir = ConfigDir();
    ASSERT_TRUE(dir.ok()) << dir.error.Message();
    EXPECT_EQ(dir.value, tmp.path() / ".config" / "vantrel");

    // As the program starts: the defaults are written there on the first load.
    Result<config::Config> got = config::LoadFrom(dir.value, SaveFile);
    ASSERT_TRUE(got.ok()) << got.error.Message();
    EXPECT_EQ(ReadText(tmp.path() / ".config" / "vantrel" / "config.toml"),
              config::Encode(config::Default()));
}

TEST(ProfileDir, AnUnknownHomeIsAnError) {
    ScopedEnv home(kHomeVariable, nullptr);
    Result<fs::path> profile = ProfileDir();
    EXPECT_FALSE(profile.ok());
    EXPECT_FALSE(profile.error.Message().empty());
    EXPECT_FALSE(ConfigDir().ok());
}

}  // namespace
}  // namespace vantrel::platform
