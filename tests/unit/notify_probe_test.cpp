#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/notification_settings/candidates.h"
#include "core/notification_settings/probe.h"
#include "core/notification_settings/settings_link.h"

namespace vantrel::notification_settings {
namespace {

// A registry subtree in memory. Like the real one, a key answers only what it was opened
// for, and every key opened must be closed again.
class FakeRegistry final : public RegistryReader {
public:
    // Adds the key at path (with its parents and the base key) and sets the given DWORD values on it.
    FakeRegistry& Key(const std::string& path, std::map<std::string, std::uint32_t> values = {}) {
        keys_[""];
        for (std::size_t sep = path.find('\\'); sep != std::string::npos; sep = path.find('\\', sep + 1))
            keys_[path.substr(0, sep)];
        keys_[path].insert(values.begin(), values.end());
        return *this;
    }
    FakeRegistry& Base(std::map<std::string, std::uint32_t> values) { return Key("", std::move(values)); }
    void FailListing() { listFails_ = true; }

    int OpenKeys() const { return open_; }

    std::unique_ptr<RegistryKey> Open(std::string_view path, KeyAccess access) const override {
        auto it = keys_.find(std::string(path));
        if (it == keys_.end()) return nullptr;
        return std::make_unique<Handle>(*this, it->first, access);
    }

private:
    class Handle final : public RegistryKey {
    public:
        Handle(const FakeRegistry& owner, std::string path, KeyAccess access)
            : owner_(owner), path_(std::move(path)), access_(access) {
            ++owner_.open_;
        }
        ~Handle() override { --owner_.open_; }

        std::optional<std::uint32_t> ReadUint32(std::string_view name) const override {
            if (access_ != KeyAccess::QueryValues) return std::nullopt;
            const auto& values = owner_.keys_.at(path_);
            auto it = values.find(std::string(name));
            if (it == values.end()) return std::nullopt;
            return it->second;
        }

        std::optional<std::vector<std::string>> SubkeyNames() const override {
            if (access_ != KeyAccess::ListSubkeys || owner_.listFails_) return std::nullopt;
            std::set<std::string> names;
            const std::string prefix = path_.empty() ? "" : path_ + "\\";
            for (const auto& [key, values] : owner_.keys_) {
                if (key.empty() || !key.starts_with(prefix)) continue;
                const std::string rest = key.substr(prefix.size());
                names.insert(rest.substr(0, rest.find('\\')));
            }
            return std::vector<std::string>(names.begin(), names.end());
        }

    private:
        const FakeRegistry& owner_;
        std::string path_;
        KeyAccess access_;
    };

    std::map<std::string, std::map<std::string, std::uint32_t>> keys_;
    bool listFails_ = false;
    mutable int open_ = 0;
};

constexpr char kAppId[] = "net.vantrel.Vantrel";
constexpr char kExe[] = "C:\\Program Files\\Vantrel\\Vantrel.exe";

class NotifyProbeTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(registry.OpenKeys(), 0) << "a registry key was left open"; }

    Prefs Probe() const { return GetPrefs(registry, self); }

    FakeRegistry registry;
    Identity self{std::nullopt, kAppId, kExe};
};

TEST_F(NotifyProbeTest, GlobalSwitchOffBlocksWhateverTheProgramsOwnKeySays) {
    registry.Base({{"NOC_GLOBAL_SETTING_TOASTS_ENABLED", 0}}).Key(kAppId, {{"Enabled", 1}});
    EXPECT_EQ(Probe(), Prefs::Known(false));
    EXPECT_TRUE(ShouldPromptGuide(Probe()));
}

TEST_F(NotifyProbeTest, GlobalSwitchOnOrMissingLeavesTheDecisionToTheProgramsKey) {
    registry.Key(kAppId, {{"Enabled", 0}});
    EXPECT_EQ(Probe(), Prefs::Known(false));
    registry.Base({{"NOC_GLOBAL_SETTING_TOASTS_ENABLED", 1}});
    EXPECT_EQ(Probe(), Prefs::Known(false));
}

TEST_F(NotifyProbeTest, ProgramKeyWithoutEnabledValueCountsAsAllowed) {
    registry.Key(kAppId);
    EXPECT_EQ(Probe(), Prefs::Known(true));
    EXPECT_FALSE(ShouldPromptGuide(Probe()));
}

TEST_F(NotifyProbeTest, FirstCandidateWithAKeyDecidesEvenOverLaterOnes) {
    self.currentAumid = "Vendor.Vantrel_abc!App";
    registry.Key("Vendor.Vantrel_abc!App", {{"Enabled", 1}}).Key(kAppId, {{"Enabled", 0}});
    EXPECT_EQ(Probe(), Prefs::Known(true));
}

TEST_F(NotifyProbeTest, ExecutablePathCandidateNamesNestedKeys) {
    registry.Key("C:\\Program Files\\Vantrel\\Vantrel.exe", {{"Enabled", 0}});
    EXPECT_EQ(Probe(), Prefs::Known(false));
}

TEST_F(NotifyProbeTest, SingleFuzzyMatchDecides) {
    registry.Key("Microsoft.Windows.Explorer").Key("Vantrel Break Timer", {{"Enabled", 0}});
    EXPECT_EQ(Probe(), Prefs::Known(false));
}

TEST_F(NotifyProbeTest, FuzzyMatchFindsTheExecutableNameWithoutTheProductWord) {
    self.exePath = "D:\\Tools\\Stand Up.exe";
    registry.Key("Contoso.StandUp!Main", {{"Enabled", 0}});
    EXPECT_EQ(Probe(), Prefs::Known(false));
}

TEST_F(NotifyProbeTest, TwoDifferentFuzzyMatchesLeaveTheStateUnknown) {
    registry.Key("Vantrel Break Timer", {{"Enabled", 0}}).Key("com.example.vantrel", {{"Enabled", 0}});
    EXPECT_EQ(Probe(), Prefs::Unknown());
    EXPECT_FALSE(ShouldPromptGuide(Probe()));
}

TEST_F(NotifyProbeTest, SystemEntriesNeverTakePartInTheFuzzyMatch) {
    // Were the system entry matched, the two matches would make the state unknown.
    registry.Key("NOC_GLOBAL_VANTREL", {{"Enabled", 1}}).Key("Vantrel Break Timer", {{"Enabled", 0}});
    EXPECT_EQ(Probe(), Prefs::Known(false));

    FakeRegistry onlySystem;
    onlySystem.Key("NOC_GLOBAL_VANTREL", {{"Enabled", 0}});
    EXPECT_EQ(GetPrefs(onlySystem, self), Prefs::Unknown());
}

TEST_F(NotifyProbeTest, NoAnswerAnywhereIsUnknown) {
    EXPECT_EQ(Probe(), Prefs::Unknown());  // no settings key at all
    registry.Base({{"NOC_GLOBAL_SETTING_TOASTS_ENABLED", 1}})
        .Key("Microsoft.Windows.Explorer", {{"Enabled", 0}});
    EXPECT_EQ(Probe(), Prefs::Unknown());
}

TEST_F(NotifyProbeTest, FuzzySearchNeedsTheExecutablePathAndAListableKey) {
    registry.Key("Vantrel Break Timer", {{"Enabled", 0}});
    self.exePath.reset();
    EXPECT_EQ(Probe(), Prefs::Unknown());

    self.exePath = kExe;
    registry.FailListing();
    EXPECT_EQ(Probe(), Prefs::Unknown());
}

TEST_F(NotifyProbeTest, AnExecutableNamedOnlyExeDoesNotMatchEveryProgram) {
    self.exePath = "C:\\x\\.exe";
    registry.Key("Contoso.Mail", {{"Enabled", 0}});
    EXPECT_EQ(Probe(), Prefs::Unknown());
}

TEST(FuzzyNeedle, DropsTheExactExeEndingFoldsCaseAndBlanks) {
    const struct {
        const char* path;
        const char* needle;
    } cases[] = {
        {"C:\\Apps\\Vantrel.exe", "vantrel"},
        {"C:\\Apps\\Stand Up Timer.exe", "standuptimer"},
        {"C:\\Apps\\VANTREL.EXE", "vantrel.exe"},  // only the exact ending is removed
        {"C:\\Apps\\a.exe", "a"},
        {"C:\\Apps\\exe", "exe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fuzzyNeedle(c.path), c.needle) << c.path;
}

TEST(AppIDCandidates, OrderCleaningAndDuplicates) {
    EXPECT_EQ(appIDCandidates({"Vendor.App!Main", kAppId, "C:\\Apps\\.\\Tools\\\\old\\..\\Vantrel.exe"}),
              (std::vector<std::string>{"Vendor.App!Main", kAppId, "C:\\Apps\\Tools\\Vantrel.exe",
                                        "c:\\apps\\tools\\vantrel.exe", "Vantrel.exe"}));
    // Without a user model ID or a path only the identifier remains.
    EXPECT_EQ(appIDCandidates({std::nullopt, kAppId, std::nullopt}), (std::vector<std::string>{kAppId}));
    // An empty user model ID is dropped; a lower-case path is not repeated.
    EXPECT_EQ(appIDCandidates({"", kAppId, "c:/apps/v.exe"}),
              (std::vector<std::string>{kAppId, "c:\\apps\\v.exe", "v.exe"}));
    // Duplicates are exact: the user model ID equal to the identifier appears once.
    EXPECT_EQ(appIDCandidates({kAppId, kAppId, ""}), (std::vector<std::string>{kAppId}));
}

TEST(CleanWindowsPath, RemovesRedundantSeparatorsAndDotElements) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\a\\b\\c.exe", "C:\\a\\b\\c.exe"},
        {"C:/a//b/./c.exe", "C:\\a\\b\\c.exe"},
        {"C:\\a\\x\\..\\c.exe", "C:\\a\\c.exe"},
        {"C:\\..\\c.exe", "C:\\c.exe"},
        {"a\\..\\..\\c.exe", "..\\c.exe"},
        {"C:\\a\\", "C:\\a"},
        {"C:\\", "C:\\"},
        {"\\\\host\\share\\\\dir\\.\\c.exe", "\\\\host\\share\\dir\\c.exe"},
        {"", "."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanWindowsPath(c.in), c.out) << c.in;
}

TEST_F(NotifyProbeTest, SettingsIdentityIsTheFirstCandidateWithAKey) {
    EXPECT_EQ(bestAppIDForSettings(registry, self), kAppId);  // nothing filed yet

    self.currentAumid = "Vendor.App!Main";
    EXPECT_EQ(bestAppIDForSettings(registry, self), "Vendor.App!Main");

    registry.Key("Vantrel.exe");
    EXPECT_EQ(bestAppIDForSettings(registry, self), "Vantrel.exe");
    registry.Key(kAppId);
    EXPECT_EQ(bestAppIDForSettings(registry, self), kAppId);
}

TEST(SettingsLink, EncodesTheIdentityAsAQueryComponent) {
    const struct {
        const char* identity;
        const char* link;
    } cases[] = {
        {"a b", "ms-settings:notifications-appsdetail?appid=a+b"},
        {"C:\\x.exe", "ms-settings:notifications-appsdetail?appid=C%3A%5Cx.exe"},
        {"net.vantrel.Vantrel", "ms-settings:notifications-appsdetail?appid=net.vantrel.Vantrel"},
        {"A-z_0.9~!&=+%", "ms-settings:notifications-appsdetail?appid=A-z_0.9~%21%26%3D%2B%25"},
        {"\xC3\xA9\"", "ms-settings:notifications-appsdetail?appid=%C3%A9%22"},
        {"", "ms-settings:notifications"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsLink(c.identity), c.link) << c.identity;
}

}  // namespace
}  // namespace vantrel::notification_settings
