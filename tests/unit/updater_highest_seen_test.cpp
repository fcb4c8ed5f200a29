// The memory of the highest release version the feeds have offered: raised only by higher
// versions, kept in its file across restarts, and read back (or reported) when damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/updater/highest_seen.h"
#include "test_support.h"

namespace vantrel::updater {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

struct HighestSeenFile : ::testing::Test {
    TempDir dir;
    fs::path file = dir.path() / "vantrel" / std::string(kHighestSeenFile);
    int saves = 0;
    fsio::FileWriter writer = [this](const fs::path& path, std::string_view content) -> Error {
        ++saves;
        WriteText(path, std::string(content));
        return {};
    };
};

TEST(UpdateHighestSeen, OnlyALowerVersionOffersLess) {
    struct Case {
        const char* offered;
        std::optional<std::string> highest;
        bool less;
    };
    const Case cases[] = {
        {"0.6.6", "0.6.8", true},       {"0.6.8", "0.6.8", false},
        {"0.6.8.0", "0.6.8", false},    {"0.7.0", "0.6.8", false},
        {"0.6.6", std::nullopt, false}, {"0.10.0", "0.9.0", false},  // numbers, not text
        {"0.9.0", "0.10.0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OffersLess(c.offered, c.highest), c.less)
            << c.offered << " after " << c.highest.value_or("none");
}

TEST_F(HighestSeenFile, RisesOnlyWithHigherVersionsAndSurvivesARestart) {
    {
        HighestSeen seen(file, writer);
        ASSERT_FALSE(seen.Load()) << "no file yet: nothing seen, and no fault";
        EXPECT_EQ(seen.Version(), std::nullopt);
        for (const char* v : {"0.6.8", "0.6.6", "0.6.8", "not a version", "0.6.10"})
            ASSERT_FALSE(seen.Note(v)) << v;
        EXPECT_EQ(seen.Version(), "0.6.10");
        EXPECT_EQ(saves, 2) << "written when it rose, and only then";
    }
    EXPECT_EQ(
        ReadText(file),
        "# The highest release version a signed update feed has offered.\nhighest_version = '0.6.10'\n");

    HighestSeen restarted(file, writer);
    ASSERT_FALSE(restarted.Load());
    EXPECT_EQ(restarted.Version(), "0.6.10");
}

TEST_F(HighestSeenFile, ADamagedFileIsReportedAndReadsAsNothingSeen) {
    for (const char* content :
         {"highest_version = '", "highest_version = 'latest'\n", "highest_version = 7\n", "x = 1\n"}) {
        WriteText(file, content);
        HighestSeen seen(file, writer);
        Error e = seen.Load();
        EXPECT_TRUE(e) << content;
        EXPECT_NE(e.Message().find(kHighestSeenFile), std::string::npos) << e.Message();
        EXPECT_EQ(seen.Version(), std::nullopt) << content;
    }
}

TEST_F(HighestSeenFile, AFailedSaveIsToldAndTheVersionStillRemembered) {
    HighestSeen seen(file, [](const fs::path&, std::string_view) { return Error("disk full"); });
    EXPECT_EQ(seen.Note("0.6.8").Message(), "disk full");
    EXPECT_EQ(seen.Version(), "0.6.8");
}

}  // namespace
}  // namespace vantrel::updater
