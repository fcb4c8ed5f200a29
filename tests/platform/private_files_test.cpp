// The program's folder and files kept from other accounts, on the real file system.
#include "platform/private_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../unit/test_support.h"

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

#ifndef _WIN32
constexpr uid_t kAnotherAccount = 65534;

fs::perms modeOf(const fs::path& p) {
    return fs::status(p).permissions();
}

TEST(PrivateFiles, TheUsersFolderIsClosedToOthersAndAnotherAccountsIsLeftAndTold) {
    struct Case {
        const char* name;
        unsigned before;
        bool another;  // the folder belongs to another account
        unsigned after;
    } cases[] = {
        {"open to all", 0755, false, 0700},
        {"the user made it read-only", 0555, false, 0500},
        {"already private", 0700, false, 0700},
        {"another account's", 0755, true, 0755},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.another && ::geteuid() != 0) {
            std::printf("skipped \"%s\": only root can give a folder to another account\n", c.name);
            continue;
        }
        TempDir tmp;
        const fs::path dir = tmp.path() / "vantrel";
        fs::create_directory(dir);
        fs::permissions(dir, fs::perms(c.before));
        if (c.another) {
            ASSERT_EQ(::chown(dir.c_str(), kAnotherAccount, kAnotherAccount), 0);
        }

        Error e = TightenDir(dir);
        EXPECT_EQ(modeOf(dir), fs::perms(c.after));
        EXPECT_EQ(static_cast<bool>(e), c.another) << e.Message();
        if (c.another) {
            EXPECT_NE(e.Message().find(dir.string()), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("another account"), std::string::npos) << e.Message();
        }
        fs::permissions(dir, fs::perms(0700));
    }

    TempDir tmp;
    EXPECT_FALSE(TightenDir(tmp.path() / "not yet made"));
    WriteText(tmp.path() / "blocker", "x");
    Error e = TightenDir(tmp.path() / "blocker");
    ASSERT_TRUE(e);
    EXPECT_NE(e.Message().find("blocker"), std::string::npos) << e.Message();
}

TEST(PrivateFiles, AFileIsMadeOrTightenedForTheUserAloneAndKeepsWhatItHolds) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file yet
        unsigned before;
        bool another;
        unsigned after;
    } cases[] = {
        {"a new file", nullptr, 0, false, 0600},
        {"left open to all by an earlier version", "days\n", 0644, false, 0600},
        {"the user made it read-only", "days\n", 0444, false, 0400},
        {"another account's", "days\n", 0644, true, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.another && ::geteuid() != 0) {
            std::printf("skipped \"%s\": only root can give a file to another account\n", c.name);
            continue;
        }
        TempDir tmp;
        testing::ScopedUmask loose(022);
        const fs::path file = tmp.path() / "history.sqlite3";
        if (c.content != nullptr) {
            WriteText(file, c.content);
            fs::permissions(file, fs::perms(c.before));
            if (c.another) {
                ASSERT_EQ(::chown(file.c_str(), kAnotherAccount, kAnotherAccount), 0);
            }
        }
        Error e = CreatePrivateFile(file);
        ASSERT_FALSE(e) << e.Message();
        EXPECT_EQ(modeOf(file), fs::perms(c.after));
        EXPECT_EQ(ReadText(file), c.content != nullptr ? c.content : "");
    }
}
#endif

TEST(PrivateFiles, CreatingAFileWhereADirectoryStandsIsAnError) {
    TempDir tmp;
    const fs::path file = tmp.path() / "history.sqlite3";
    WriteText(file / "inside", "kept");
    Error e = CreatePrivateFile(file);
    ASSERT_TRUE(e);
    EXPECT_NE(e.Message().find("history.sqlite3"), std::string::npos) << e.Message();
    EXPECT_EQ(ReadText(file / "inside"), "kept");
}

}  // namespace
}  // namespace vantrel::platform
