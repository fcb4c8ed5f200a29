// Where the program may update itself, and (Linux) putting the verified file in its place, on
// the real file system (under Wine for Windows).
#include "platform/self_update.h"

#include <gtest/gtest.h>

#include <string>

#include "../unit/test_support.h"
#include "platform/staged_download.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vantrel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

TEST(SelfUpdate, AProgramThatIsNotThereCannotBeReplaced) {
    TempDir dir;
    EXPECT_FALSE(CanReplaceExecutable(dir.path() / "missing" / "Vantrel.exe"));
    WriteText(dir.path() / "app" / "Vantrel.exe", "program");
    EXPECT_TRUE(CanReplaceExecutable(dir.path() / "app" / "Vantrel.exe"));
}

#ifndef _WIN32
TEST(SelfUpdate, TheVerifiedFileTakesTheProgramsPlaceAsAProgram) {
    TempDir dir;
    const fs::path exe = dir.path() / "vantrel";
    WriteText(exe, "old program");
    Result<std::unique_ptr<updater::StagingFile>> staged =
        CreateStagedDownload(dir.path(), ".vantrel.update-", "");
    ASSERT_FALSE(staged.error) << staged.error.Message();
    ASSERT_FALSE(staged.value->Write("new program"));
    ASSERT_FALSE(staged.value->Close(/*executable=*/true));

    ASSERT_FALSE(ReplaceExecutable(exe, staged.value->Path()));
    EXPECT_EQ(ReadText(exe), "new program");
    EXPECT_FALSE(fs::exists(staged.value->Path()));
    struct stat st {};
    ASSERT_EQ(::stat(exe.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u) << "the new program can be started";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(SelfUpdate, AFailedMoveLeavesTheProgramAsItWas) {
    TempDir dir;
    const fs::path exe = dir.path() / "vantrel";
    WriteText(exe, "old program");
    EXPECT_TRUE(ReplaceExecutable(exe, dir.path() / ".vantrel.update-missing"));
    EXPECT_EQ(ReadText(exe), "old program");
}

TEST(SelfUpdate, AReadOnlyInstallIsNotReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    TempDir dir;
    const fs::path exe = dir.path() / "vantrel";
    WriteText(exe, "program");
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    EXPECT_FALSE(CanReplaceExecutable(exe));
    ::chmod(dir.path().c_str(), 0755);
}
#endif

}  // namespace
}  // namespace vantrel::platform
