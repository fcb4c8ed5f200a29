// The file a download is staged in, on the real file system (under Wine for Windows): made
// new and private under a name nobody can guess, read back through its own handle, and
// refused in a folder that other accounts can write.
#include "platform/staged_download.h"

#include <gtest/gtest.h>

#include <set>

#include "../unit/test_support.h"
#include "core/updater/download.h"
#include "core/updater/signature.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h.
#include <aclapi.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vantrel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempDir;

std::unique_ptr<updater::StagingFile> stage(const fs::path& dir) {
    Result<std::unique_ptr<updater::StagingFile>> r = CreateStagedDownload(dir, "setup-", ".exe");
    EXPECT_FALSE(r.error) << r.error.Message();
    return std::move(r.value);
}

std::string readBack(updater::StagingFile& f) {
    std::string all;
    EXPECT_FALSE(f.ReadBack([&](std::string_view piece) { all += piece; }));
    return all;
}

updater::Manifest signedFor(const std::string& payload) {
    updater::Manifest m;
    m.size = payload.size();
    updater::Sha256 h;
    h.Update(payload.data(), payload.size());
    m.sha256 = h.HexDigest();
    return m;
}

// Writes over the first byte of the file at path from outside the program: false when the
// file cannot be opened for writing.
bool changeFromOutside(const fs::path& path) {
#ifdef _WIN32
    HANDLE h =
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    WriteFile(h, "X", 1, &written, nullptr);
    CloseHandle(h);
    return true;
#else
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return false;
    const bool ok = ::pwrite(fd, "X", 1, 0) == 1;
    ::close(fd);
    return ok;
#endif
}

TEST(StagedDownload, IsANewPrivateFileUnderANameNobodyCanGuess) {
    TempDir dir;
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<updater::StagingFile> f = stage(dir.path());
        ASSERT_TRUE(f);
        const std::string name = f->Path().filename().string();
        EXPECT_EQ(f->Path().parent_path(), dir.path());
        ASSERT_EQ(name.size(), std::string("setup-").size() + 24 + std::string(".exe").size()) << name;
        EXPECT_EQ(name.substr(0, 6), "setup-");
        EXPECT_EQ(name.substr(30), ".exe");
        EXPECT_EQ(name.substr(6, 24).find_first_not_of("0123456789abcdef"), std::string::npos) << name;
        names.insert(name);
#ifndef _WIN32
        struct stat st {};
        ASSERT_EQ(::lstat(f->Path().c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u) << "only this user reads or writes it";
#endif
        f->Discard();
    }
    EXPECT_EQ(names.size(), 3u);
}

TEST(StagedDownload, HoldsWhatWasWrittenAndIsKeptOrRemoved) {
    TempDir dir;
    std::unique_ptr<updater::StagingFile> kept = stage(dir.path());
    ASSERT_TRUE(kept);
    ASSERT_FALSE(kept->Write("the new "));
    ASSERT_FALSE(kept->Write("program"));
    ASSERT_FALSE(kept->Sync());
    EXPECT_EQ(readBack(*kept), "the new program");
    EXPECT_FALSE(updater::VerifyStaged(*kept, signedFor("the new program")));
    ASSERT_FALSE(kept->Close(/*executable=*/true));
    EXPECT_EQ(ReadText(kept->Path()), "the new program");
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(kept->Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
#endif

    std::unique_ptr<updater::StagingFile> dropped = stage(dir.path());
    ASSERT_TRUE(dropped);
    ASSERT_FALSE(dropped->Write("half a program"));
    dropped->Discard();
    EXPECT_FALSE(fs::exists(dropped->Path()));
    dropped->Discard();  // twice is harmless
}

TEST(StagedDownload, BytesChangedOnTheDiskAfterTheDownloadAreCaught) {
    TempDir dir;
    std::unique_ptr<updater::StagingFile> f = stage(dir.path());
    ASSERT_TRUE(f);
    const std::string payload = "the signed program";
    ASSERT_FALSE(f->Write(payload));
    ASSERT_FALSE(f->Sync());
    const bool changed = changeFromOutside(f->Path());
#ifdef _WIN32
    // Shared with no one while it is open: the change cannot even be made.
    EXPECT_FALSE(changed);
    EXPECT_FALSE(updater::VerifyStaged(*f, signedFor(payload)));
#else
    // The same user can write to it; reading back what the disk holds catches it.
    ASSERT_TRUE(changed);
    Error e = updater::VerifyStaged(*f, signedFor(payload));
    EXPECT_NE(e.Message().find("SHA-256 does not match"), std::string::npos) << e.Message();
#endif
    f->Discard();
}

#ifndef _WIN32
TEST(StagedDownload, IsRefusedInAFolderOtherAccountsCanWrite) {
    struct Case {
        mode_t mode;
        bool refused;
    };
    const Case cases[] = {
        {0700, false},
        {0755, false},
        {0775, true},
        {0757, true},
        {0777, true},
        // The sticky bit keeps others from renaming or deleting what is not theirs.
        {01777, false},
        {01770, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), c.mode), 0);
        Error e = CheckFolderPrivate(dir.path());
        EXPECT_EQ(static_cast<bool>(e), c.refused) << std::oct << c.mode << ": " << e.Message();
        Result<std::unique_ptr<updater::StagingFile>> f = CreateStagedDownload(dir.path(), "setup-", "");
        EXPECT_EQ(static_cast<bool>(f.error), c.refused) << std::oct << c.mode;
        if (f.value) f.value->Discard();
        if (c.refused) {
            EXPECT_TRUE(fs::is_empty(dir.path())) << std::oct << c.mode << ": nothing is made there";
        }
    }
}

TEST(StagedDownload, IsRefusedInAFolderOfAnotherAccount) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another account";
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);
    ASSERT_EQ(::chown(dir.path().c_str(), 65534, 65534), 0);
    Error e = CheckFolderPrivate(dir.path());
    EXPECT_NE(e.Message().find("belongs to another account"), std::string::npos) << e.Message();
    ASSERT_EQ(::chown(dir.path().c_str(), 0, 0), 0);
    EXPECT_FALSE(CheckFolderPrivate(dir.path()));
}
#else
// Adds an entry for a well-known group to the folder's access list.
void addEntry(const fs::path& dir, WELL_KNOWN_SID_TYPE group, ACCESS_MODE mode, DWORD rights,
              DWORD inheritance) {
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof sid;
    ASSERT_TRUE(CreateWellKnownSid(group, nullptr, sid, &size));
    EXPLICIT_ACCESSW entry{};
    entry.grfAccessPermissions = rights;
    entry.grfAccessMode = mode;
    entry.grfInheritance = inheritance;
    entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entry.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    entry.Trustee.ptstrName = reinterpret_cast<LPWSTR>(sid);
    PACL old = nullptr, updated = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    ASSERT_EQ(GetNamedSecurityInfoW(dir.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                    &old, nullptr, &sd),
              static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_EQ(SetEntriesInAclW(1, &entry, old, &updated), static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_EQ(SetNamedSecurityInfoW(const_cast<wchar_t*>(dir.c_str()), SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION, nullptr, nullptr, updated, nullptr),
              static_cast<DWORD>(ERROR_SUCCESS));
    LocalFree(updated);
    LocalFree(sd);
}

// The whole table of access lists is read in memory (folder_access_test.cpp): Wine keeps a
// folder's list only as far as its Unix mode tells, which has room for Everyone alone.
TEST(StagedDownload, IsRefusedInAFolderOtherAccountsCanWrite) {
    TempDir dir;
    EXPECT_FALSE(CheckFolderPrivate(dir.path())) << "only its owner";
    addEntry(dir.path(), WinWorldSid, GRANT_ACCESS, FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY, NO_INHERITANCE);
    Error e = CheckFolderPrivate(dir.path());
    EXPECT_NE(e.Message().find("can be written by Everyone"), std::string::npos) << e.Message();
    Result<std::unique_ptr<updater::StagingFile>> f = CreateStagedDownload(dir.path(), "setup-", ".exe");
    EXPECT_TRUE(f.error);
    EXPECT_TRUE(fs::is_empty(dir.path())) << "nothing is made there";
}
#endif

}  // namespace
}  // namespace vantrel::platform
