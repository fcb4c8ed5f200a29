#include <gtest/gtest.h>

#include "../unit/test_support.h"
#include "core/config/config_file.h"
#include "core/session/session.h"
#include "platform/autostart.h"
#include "platform/file_replace.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vantrel::platform {
namespace {

#ifdef _WIN32

std::wstring runValue() {
    wchar_t buf[1024];
    DWORD size = sizeof buf;
    LSTATUS rc = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                              L"Vantrel", RRF_RT_REG_SZ, nullptr, buf, &size);
    return rc == ERROR_SUCCESS ? std::wstring(buf) : std::wstring();
}

TEST(AutoStart, RegistersTheQuotedExecutableUnderTheUsersRunKey) {
    auto autoStart = NewAutoStart();
    ASSERT_FALSE(autoStart->Uninstall());
    EXPECT_FALSE(autoStart->Enabled());
    ASSERT_FALSE(autoStart->Install());
    EXPECT_TRUE(autoStart->Enabled());
    EXPECT_EQ(runValue(), L"\"" + ExecutablePath().wstring() + L"\"");
    ASSERT_FALSE(autoStart->Uninstall());
    EXPECT_FALSE(autoStart->Enabled());
    EXPECT_EQ(runValue(), L"");
    EXPECT_FALSE(autoStart->Uninstall());  // nothing left to remove is no error
}

#else

class XdgAutoStartTest : public ::testing::Test {
protected:
    testing::TempDir home;
    testing::ScopedEnv homeEnv{"HOME", home.path().string().c_str()};
    testing::ScopedEnv xdgEnv{"XDG_CONFIG_HOME", nullptr};
    std::filesystem::path entry = home.path() / ".config" / "autostart" / "vantrel.desktop";
};

TEST_F(XdgAutoStartTest, WritesAnEntryThatStartsThisExecutableAndNoticesItsRemoval) {
    auto autoStart = NewAutoStart();
    EXPECT_FALSE(autoStart->Enabled());
    ASSERT_FALSE(autoStart->Install());
    EXPECT_TRUE(autoStart->Enabled());
    std::string text = testing::ReadText(entry);
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(text.find("\nExec=\"" + ExecutablePath().string() + "\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nX-GNOME-Autostart-enabled=true\n"), std::string::npos);

    std::filesystem::remove(entry);  // removed by the user or a cleanup tool
    EXPECT_FALSE(autoStart->Enabled());

    testing::WriteText(entry, text + "Hidden=true\n");  // switched off by the desktop's settings
    EXPECT_FALSE(autoStart->Enabled());

    ASSERT_FALSE(autoStart->Uninstall());
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_FALSE(autoStart->Uninstall());
}

TEST_F(XdgAutoStartTest, HonoursXdgConfigHome) {
    testing::TempDir config;
    testing::ScopedEnv xdg("XDG_CONFIG_HOME", config.path().string().c_str());
    ASSERT_FALSE(NewAutoStart()->Install());
    EXPECT_TRUE(std::filesystem::exists(config.path() / "autostart" / "vantrel.desktop"));
    EXPECT_FALSE(std::filesystem::exists(entry));
}

TEST_F(XdgAutoStartTest, AnUnwritableAutostartDirectoryTurnsTheSettingOffWithTheError) {
    // A regular file where the directory belongs: writes fail even for root.
    testing::WriteText(home.path() / ".config" / "autostart", "");
    auto autoStart = NewAutoStart();
    EXPECT_TRUE(autoStart->Install());

    testing::FakeClock clock(testing::At("2025-03-07T09:00:00+08:00"));
    session::SessionEnv env;
    std::filesystem::path configDir = home.path() / ".config" / "vantrel";
    env.tracker = {&clock,   nullptr,         [&] {
                       return Result<std::filesystem::path>{configDir, {}}; },
                   SaveFile, SaveRoutineFile, {},
                   {}};
    env.configDir = env.tracker.stateDir;
    env.writeFile = SaveFile;
    env.autoStart = autoStart.get();
    session::Session s(nullptr, config::Default(), env);
    std::vector<session::ChangeKind> kinds;
    s.hooks.OnChange = [&](session::ChangeKind k) { kinds.push_back(k); };

    Error err = s.SetAutoStart(true);
    EXPECT_TRUE(err);
    EXPECT_NE(err.Message().find("autostart"), std::string::npos) << err.Message();
    EXPECT_FALSE(s.Config().AutoStart);
    EXPECT_FALSE(config::LoadFrom(configDir, SaveFile).value.AutoStart);
    EXPECT_EQ(kinds, std::vector<session::ChangeKind>{session::ChangeGeneral});
}

#endif

}  // namespace
}  // namespace vantrel::platform
