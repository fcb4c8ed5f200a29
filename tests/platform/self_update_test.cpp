// Replacing the program's file with a verified update, on the real file system (under Wine
// for Windows): the new file takes the program's name, a failed move leaves the program as it
// was, and what the move leaves behind is cleared at the next start.
#include "platform/self_update.h"

#include <gtest/gtest.h>

#include <string>

#include "../unit/test_support.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace vantrel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

TEST(SelfUpdate, TheVerifiedFileTakesTheProgramsPlace) {
    TempDir dir;
    const fs::path exe = dir.path() / "Vantrel.exe";
    WriteText(exe, "old program");
    EXPECT_TRUE(CanReplaceExecutable(exe));
    const fs::path staged = StagedUpdatePath(exe);
    EXPECT_EQ(staged.parent_path(), exe.parent_path()) << "staged beside it, so the move is a rename";
    EXPECT_NE(staged, exe);
    WriteText(staged, "new program");

    ASSERT_FALSE(ReplaceExecutable(exe, staged));
    EXPECT_EQ(ReadText(exe), "new program");
    EXPECT_FALSE(fs::exists(staged));
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(exe.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u) << "the new program can be started";
#endif
    EXPECT_FALSE(RemoveReplacedExecutable(exe));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "after the next start only the program is left";
    EXPECT_FALSE(RemoveReplacedExecutable(exe)) << "nothing to remove is not an error";
}

TEST(SelfUpdate, AFailedMoveLeavesTheProgramAsItWas) {
    TempDir dir;
    const fs::path exe = dir.path() / "Vantrel.exe";
    WriteText(exe, "old program");
    // The staged file is missing: nothing can be moved into place.
    EXPECT_TRUE(ReplaceExecutable(exe, StagedUpdatePath(exe)));
    EXPECT_EQ(ReadText(exe), "old program");
}

TEST(SelfUpdate, AProgramThatIsNotThereCannotBeReplaced) {
    TempDir dir;
    EXPECT_FALSE(CanReplaceExecutable(dir.path() / "missing" / "Vantrel.exe"));
}

#ifdef _WIN32
// The Windows case that matters: the program is running while it is replaced. A copy of the
// single-instance test's child runs from the install folder until its input ends.
TEST(SelfUpdate, ARunningProgramIsMovedAsideAndItsOldFileRemovedAtTheNextStart) {
    TempDir dir;
    const fs::path exe = dir.path() / "Vantrel.exe";
    fs::copy_file(fs::path(VANTREL_SINGLE_INSTANCE_CHILD), exe);
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE childIn = nullptr, input = nullptr;
    ASSERT_TRUE(CreatePipe(&childIn, &input, &inheritable, 0));
    SetHandleInformation(input, HANDLE_FLAG_INHERIT, 0);
    std::wstring command = L"\"" + exe.wstring() + L"\" vantrel-self-update-test wait";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                               &info));
    CloseHandle(childIn);
    CloseHandle(info.hThread);

    ASSERT_EQ(WaitForSingleObject(info.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the program runs";
    EXPECT_TRUE(CanReplaceExecutable(exe));
    const fs::path staged = StagedUpdatePath(exe);
    WriteText(staged, "new program");
    Error e = ReplaceExecutable(exe, staged);
    EXPECT_FALSE(e) << e.Message();
    EXPECT_EQ(ReadText(exe), "new program");
    EXPECT_FALSE(fs::exists(staged));

    CloseHandle(input);  // the running copy ends
    WaitForSingleObject(info.hProcess, 10000);
    CloseHandle(info.hProcess);
    EXPECT_FALSE(RemoveReplacedExecutable(exe));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}
#else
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
