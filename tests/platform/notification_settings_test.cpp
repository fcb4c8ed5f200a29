#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/notification_settings/candidates.h"
#include "platform/notification_settings.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vantrel::platform {
namespace {

#ifdef _WIN32

constexpr char kTestsRoot[] = "Software\\VantrelTests";

std::wstring wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// A settings key of its own below HKCU\Software\VantrelTests, removed with all it holds
// afterwards, so the tests never read or change the user's real settings.
class NotificationSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        root = std::string(kTestsRoot) + "\\" + std::to_string(rd());
        settings = root + "\\Settings";
        Key("");
    }

    void TearDown() override {
        EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, wide(root).c_str()), ERROR_SUCCESS);
        RegDeleteKeyW(HKEY_CURRENT_USER, wide(kTestsRoot).c_str());  // only when no other run uses it
    }

    // Creates the key at path below the settings key ("" is the settings key itself).
    HKEY Key(const std::string& path) {
        const std::string full = path.empty() ? settings : settings + "\\" + path;
        HKEY key = nullptr;
        LSTATUS rc = RegCreateKeyExW(HKEY_CURRENT_USER, wide(full).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                     nullptr, &key, nullptr);
        EXPECT_EQ(rc, ERROR_SUCCESS) << full;
        return key;
    }

    void SetDword(const std::string& path, const char* name, DWORD value) {
        HKEY key = Key(path);
        EXPECT_EQ(RegSetValueExW(key, wide(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                 sizeof value),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    void SetText(const std::string& path, const char* name, const std::wstring& text) {
        HKEY key = Key(path);
        EXPECT_EQ(
            RegSetValueExW(key, wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
        RegCloseKey(key);
    }

    void AddKey(const std::string& path) { RegCloseKey(Key(path)); }

    notification_settings::Prefs Probe() const { return ProbeNotificationPrefs(settings); }

    std::string root;
    std::string settings;
};

TEST_F(NotificationSettingsTest, GlobalSwitchOffBlocksEvenWhenTheProgramIsAllowed) {
    SetDword("", "NOC_GLOBAL_SETTING_TOASTS_ENABLED", 0);
    SetDword(std::string(kAppId), "Enabled", 1);
    EXPECT_EQ(Probe(), notification_settings::Prefs::Known(false));
    EXPECT_TRUE(notification_settings::ShouldPromptGuide(Probe()));
}

TEST_F(NotificationSettingsTest, ProgramKeyNamedByTheIdentifierDecides) {
    SetDword("", "NOC_GLOBAL_SETTING_TOASTS_ENABLED", 1);
    const std::string app(kAppId);
    AddKey(app);
    EXPECT_EQ(Probe(), notification_settings::Prefs::Known(true))
        << "a key without Enabled counts as allowed";

    SetText(app, "Enabled", L"0");
    EXPECT_EQ(Probe(), notification_settings::Prefs::Known(true)) << "only a DWORD is read as the switch";

    SetDword(app, "Enabled", 0);
    EXPECT_EQ(Probe(), notification_settings::Prefs::Known(false));
}

TEST_F(NotificationSettingsTest, ExecutablePathNamesNestedKeysBelowTheSettingsKey) {
    const notification_settings::Identity self = CurrentNotificationIdentity();
    ASSERT_TRUE(self.exePath);
    EXPECT_FALSE(self.currentAumid) << "an unpackaged test program has no user model ID";
    SetDword(notification_settings::cleanWindowsPath(*self.exePath), "Enabled", 0);
    EXPECT_EQ(Probe(), notification_settings::Prefs::Known(false));
}

TEST_F(NotificationSettingsTest, OneFuzzyMatchDecidesAndTwoLeaveTheStateUnknown) {
    AddKey("Microsoft.Windows.Explorer");
    SetDword("Vantrel Break Timer", "Enabled", 0);
    EXPECT_EQ(Probe(), notification_settings::Prefs::Known(false));

    SetDword("com.example.vantrel", "Enabled", 0);
    EXPECT_EQ(Probe(), notification_settings::Prefs::Unknown());
    EXPECT_FALSE(notification_settings::ShouldPromptGuide(Probe()));
}

TEST_F(NotificationSettingsTest, SystemEntryNeverCountsAsAFuzzyMatch) {
    // Were it matched, the two matches would leave the state unknown.
    SetDword("NOC_GLOBAL_VANTREL", "Enabled", 1);
    SetDword("Vantrel Break Timer", "Enabled", 0);
    EXPECT_EQ(Probe(), notification_settings::Prefs::Known(false));
}

TEST_F(NotificationSettingsTest, MissingSettingsKeyIsUnknown) {
    EXPECT_EQ(ProbeNotificationPrefs(settings + "\\Missing"), notification_settings::Prefs::Unknown());
}

TEST_F(NotificationSettingsTest, SettingsLinkNamesTheFirstIdentityWithAKey) {
    EXPECT_EQ(NotificationSettingsLink(settings),
              "ms-settings:notifications-appsdetail?appid=net.vantrel.Vantrel");

    const notification_settings::Identity self = CurrentNotificationIdentity();
    ASSERT_TRUE(self.exePath);
    const std::string fileName = notification_settings::windowsFileName(*self.exePath);
    AddKey(fileName);
    EXPECT_EQ(NotificationSettingsLink(settings), "ms-settings:notifications-appsdetail?appid=" + fileName);
}

#else

TEST(NotificationSettings, LinuxHasNoReadableSettingsAndNoSettingsPage) {
    EXPECT_EQ(NewNotificationSettingsReader(), nullptr);
    EXPECT_EQ(ProbeNotificationPrefs(), notification_settings::Prefs::Unknown());
    EXPECT_FALSE(notification_settings::ShouldPromptGuide(ProbeNotificationPrefs()));
    EXPECT_EQ(NotificationSettingsLink(), "");
    Error error = OpenNotificationSettings();
    ASSERT_TRUE(error);
    EXPECT_NE(error.Message().find("not available"), std::string::npos) << error.Message();
}

#endif

}  // namespace
}  // namespace vantrel::platform
