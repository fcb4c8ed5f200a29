// The crash-safe writer of the program's files, on the real file system.
#include "platform/file_replace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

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

std::vector<fs::path> entriesOf(const fs::path& dir) {
    std::vector<fs::path> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename());
    return names;
}

TEST(FileReplace, SaveCreatesTheDirectoriesThenReplacesTheFileLeavingNothingElse) {
    // The routine save waits less for the disk, and otherwise does all the same.
    struct Case {
        const char* name;
        Error (*save)(const fs::path&, std::string_view);
    } cases[] = {{"every save", SaveFile}, {"the routine alive save", SaveRoutineFile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const fs::path dir = tmp.path() / "home" / "vantrel";
        const fs::path file = dir / "config.toml";
#ifndef _WIN32
        testing::ScopedUmask loose(0);  // the writer, not the umask, keeps others out
#endif
        ASSERT_FALSE(c.save(file, "first\n"));
        Error e = c.save(file, "second\n");  // over an existing file
        ASSERT_FALSE(e) << e.Message();
        EXPECT_EQ(ReadText(file), "second\n");
        EXPECT_EQ(entriesOf(dir), std::vector<fs::path>{"config.toml"});
        e = c.save(file, "");
        ASSERT_FALSE(e) << e.Message();
        EXPECT_EQ(ReadText(file), "");
#ifndef _WIN32
        EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
        EXPECT_EQ(fs::status(dir).permissions(), fs::perms(0700));
        EXPECT_EQ(fs::status(tmp.path() / "home").permissions(), fs::perms(0700));
#endif
    }
}

#ifndef _WIN32
// A process killed between making its temporary file and the rename leaves that file behind;
// the next save that goes through removes it, and only the temporaries of that file.
TEST(FileReplace, ASaveRemovesTheTemporaryFilesThatSavesCutShortLeft) {
    TempDir tmp;
    const fs::path dir = tmp.path() / "vantrel";
    ASSERT_FALSE(CreateDirs(dir));
    for (const char* name :
         {".state.toml.aB3xZ9", ".state.toml.Qq0000", ".state.toml.keep", ".config.toml.aB3xZ9", "notes.txt"})
        WriteText(dir / name, "left\n");
    Error e = SaveFile(dir / "state.toml", "day\n");
    ASSERT_FALSE(e) << e.Message();
    EXPECT_EQ(ReadText(dir / "state.toml"), "day\n");
    std::vector<fs::path> left = entriesOf(dir);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<fs::path>{".config.toml.aB3xZ9", ".state.toml.keep", "notes.txt", "state.toml"}));
}

TEST(FileReplace, TheNewContentArrivesAsANewFileNeverByRewritingTheOldInPlace) {
    TempDir tmp;
    const fs::path file = tmp.path() / "state.toml";
    WriteText(file, "old content\n");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    std::ifstream reader(file, std::ios::binary);  // a reader that opened the file earlier
    ASSERT_TRUE(reader);

    ASSERT_FALSE(WriteFileAtomic(file, "new content\n"));
    std::string seen((std::istreambuf_iterator<char>(reader)), {});
    EXPECT_EQ(seen, "old content\n");  // never a mix of old and new, never a truncated file
    EXPECT_EQ(ReadText(file), "new content\n");
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
}
#endif

TEST(FileReplace, AFailedReplaceLeavesTheOldFileAndNoTemporaryOne) {
    struct Case {
        const char* name;
        bool targetIsDirectory;  // else: the directory is read-only
    } cases[] = {
        {"target is a directory", true},
#ifndef _WIN32
        {"directory is read-only", false},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
#ifndef _WIN32
        if (!c.targetIsDirectory && ::geteuid() == 0) {
            std::printf("skipped \"%s\": permissions do not bind root\n", c.name);
            continue;
        }
#endif
        TempDir tmp;
        const fs::path dir = tmp.path() / "vantrel";
        const fs::path file = dir / "config.toml";
        if (c.targetIsDirectory)
            WriteText(file / "inside", "kept");
        else
            WriteText(file, "old\n");
        fs::permissions(dir, c.targetIsDirectory ? fs::perms(0755) : fs::perms(0555));

        Error e = WriteFileAtomic(file, "new\n");
        fs::permissions(dir, fs::perms(0755));
        ASSERT_TRUE(e);
        EXPECT_NE(e.Message().find("config.toml"), std::string::npos) << e.Message();
        if (c.targetIsDirectory)
            EXPECT_EQ(ReadText(file / "inside"), "kept");
        else
            EXPECT_EQ(ReadText(file), "old\n");
        EXPECT_EQ(entriesOf(dir), std::vector<fs::path>{"config.toml"});
    }
}

TEST(FileReplace, CreateDirsAcceptsWhatExistsAndReportsAFileInTheWay) {
    TempDir tmp;
    ASSERT_FALSE(CreateDirs(tmp.path()));
    ASSERT_FALSE(CreateDirs(tmp.path() / "a" / "b"));
    ASSERT_FALSE(CreateDirs(tmp.path() / "a" / "b"));
    EXPECT_TRUE(fs::is_directory(tmp.path() / "a" / "b"));

    WriteText(tmp.path() / "blocker", "x");
    for (const fs::path& dir : {tmp.path() / "blocker", tmp.path() / "blocker" / "vantrel"}) {
        Error e = CreateDirs(dir);
        ASSERT_TRUE(e) << dir;
        EXPECT_NE(e.Message().find("blocker"), std::string::npos) << e.Message();
    }
    Error e = SaveFile(tmp.path() / "blocker" / "config.toml", "y");
    EXPECT_TRUE(e);
    EXPECT_EQ(ReadText(tmp.path() / "blocker"), "x");
}

}  // namespace
}  // namespace vantrel::platform
