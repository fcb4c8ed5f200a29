#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/log/log.h"
#include "core/log/log_file.h"
#include "test_support.h"

namespace vantrel::log {
namespace {

namespace fs = std::filesystem;
using vantrel::testing::LogCapture;
using vantrel::testing::ReadText;
using vantrel::testing::TempDir;
using vantrel::testing::WriteText;

TEST(Log, LinesGoToTheSinkAndWithoutOneToStderrWithThePrefix) {
    {
        LogCapture capture;
        Write("saving state.toml failed: disk full");
        EXPECT_EQ(capture.lines, std::vector<std::string>{"saving state.toml failed: disk full"});
    }
    // The capture has put the default back.
    ::testing::internal::CaptureStderr();
    Write("config.toml not read");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "vantrel: config.toml not read\n");
}

TEST(Log, LinesFromManyThreadsArriveWholeAndNoneIsLost) {
    LogCapture capture;  // its sink has no lock of its own
    std::vector<std::jthread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 500; ++i)
                Write("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    writers.clear();
    ASSERT_EQ(capture.lines.size(), 2000u);
    for (const std::string& line : capture.lines)
        EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
}

TEST(FailureLatch, TellsTheFirstFailureAndTheRecoveryOfEachSpell) {
    LogCapture capture;
    FailureLatch latch("saving state.toml");
    latch.Report({});  // working from the start: nothing to tell
    EXPECT_TRUE(capture.lines.empty());

    for (int i = 0; i < 3; ++i)
        latch.Report(Error(i == 0 ? "disk full" : "still full"));
    EXPECT_TRUE(latch.Failing());
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0],
              "saving state.toml failed: disk full (repeats are not logged until it succeeds)");

    latch.Report({});
    latch.Report({});
    EXPECT_FALSE(latch.Failing());
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[1], "saving state.toml succeeded again after 3 failed attempts");

    latch.Report(Error("permission denied"));  // a new spell is told again
    latch.Report({});
    ASSERT_EQ(capture.lines.size(), 4u);
    EXPECT_NE(capture.lines[2].find("permission denied"), std::string::npos);
    EXPECT_EQ(capture.lines[3], "saving state.toml succeeded again after 1 failed attempt");
}

TEST(LogFile, RotatesToDotOneOnceTheNextLineWouldPassTheLimit) {
    TempDir tmp;
    const fs::path path = tmp.path() / "vantrel.log";
    const fs::path older = tmp.path() / "vantrel.log.1";
    LogFile file(path, 40);
    const std::string line(12, 'a');  // 13 bytes with its line break

    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(file.Append(line));
    EXPECT_EQ(fs::file_size(path), 39u);
    EXPECT_FALSE(fs::exists(older));

    ASSERT_FALSE(file.Append("b"));  // 41 bytes would pass the limit
    EXPECT_EQ(ReadText(older), line + "\n" + line + "\n" + line + "\n");
    EXPECT_EQ(ReadText(path), "b\n");

    // The next rotation replaces the older file; only two files are ever kept.
    const std::string longLine(50, 'c');  // longer than the limit: a file of its own
    ASSERT_FALSE(file.Append(longLine));
    EXPECT_EQ(ReadText(older), "b\n");
    EXPECT_EQ(ReadText(path), longLine + "\n");
    ASSERT_FALSE(file.Append("d"));
    EXPECT_EQ(ReadText(older), longLine + "\n");
    EXPECT_EQ(ReadText(path), "d\n");
    std::vector<fs::path> entries;
    for (const fs::directory_entry& e : fs::directory_iterator(tmp.path()))
        entries.push_back(e.path().filename());
    EXPECT_EQ(entries.size(), 2u);
}

#ifndef _WIN32
// The log tells when the program ran and what failed: the files it starts are the user's
// alone, whatever the umask.
TEST(LogFile, TheFilesItStartsAreTheUsersAlone) {
    TempDir tmp;
    testing::ScopedUmask loose(022);
    const fs::path path = tmp.path() / "vantrel.log";
    LogFile file(path, 10);
    ASSERT_FALSE(file.Append("first line"));
    ASSERT_FALSE(file.Append("second line"));  // the first becomes vantrel.log.1
    for (const fs::path& p : {path, fs::path(path.string() + ".1")}) {
        ASSERT_TRUE(fs::exists(p)) << p;
        EXPECT_EQ(fs::status(p).permissions(), fs::perms(0600)) << p;
    }
}
#endif

TEST(LogFile, AppendsToWhatAnEarlierRunLeft) {
    TempDir tmp;
    WriteText(tmp.path() / "vantrel.log", "earlier\n");
    ASSERT_FALSE(LogFile(tmp.path() / "vantrel.log").Append("later"));
    EXPECT_EQ(ReadText(tmp.path() / "vantrel.log"), "earlier\nlater\n");
}

TEST(LogFile, AFileThatCannotBeWrittenIsAnError) {
    TempDir tmp;
    WriteText(tmp.path() / "blocker", "x");
    Error e = LogFile(tmp.path() / "blocker" / "vantrel.log").Append("line");
    EXPECT_TRUE(e);
    EXPECT_EQ(ReadText(tmp.path() / "blocker"), "x");
}

}  // namespace
}  // namespace vantrel::log
