// The Windows update's hand-over between real processes (under Wine): the supervisor gets its
// arguments and a handle of the program that started it, the installer runs silently into the
// program's folder while nobody can change it, the new program is waited for until it
// confirms its start, and the previous folder goes back whole. The programs are copies of the
// single-instance test's child, which acts as each of them (VANTREL_TEST_CHILD).
#include "platform/win/update_handover.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <thread>

#include "../unit/test_support.h"
#include "core/updater/supervised_install.h"

namespace vantrel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempDir;
using testing::WriteText;
using updater::StartResult;

const fs::path kChild = fs::path(VANTREL_SINGLE_INSTANCE_CHILD);

// An identifier of the test's own, so that it never meets a running Vantrel or another test.
std::string testAppId() {
    return "net.vantrel.test.handover" + std::to_string(GetCurrentProcessId());
}

class ChildMode {
public:
    ChildMode(const char* mode, const fs::path& out = {}, const char* code = "0",
              const std::string& appId = testAppId())
        : mode("VANTREL_TEST_CHILD", mode),
          file("VANTREL_TEST_CHILD_OUT", out.string().c_str()),
          app("VANTREL_TEST_CHILD_APP", appId.c_str()),
          exitCode("VANTREL_TEST_CHILD_CODE", code) {}

private:
    testing::ScopedEnv mode, file, app, exitCode;
};

std::string waitForFile(const fs::path& path) {
    for (int i = 0; i < 200 && !fs::exists(path); ++i)
        Sleep(50);
    Sleep(100);  // the writer closes it
    return ReadText(path);
}

TEST(UpdateHandover, TheSupervisorGetsItsArgumentsAndAHandleOfTheProgram) {
    TempDir dir;
    updater::InstallPlan plan;
    plan.programDir = dir.path() / fs::path(u8"My Programs") / fs::path(u8"Vantrel 计时");
    plan.installer = updater::WorkFolder(plan.programDir) / "setup-0123456789abcdef01234567.exe";
    plan.size = 1234;
    plan.sha256 = std::string(64, 'a');
    plan.version = "0.7.0";
    plan.locale = "zh_CN";
    fs::create_directories(updater::WorkFolder(plan.programDir));
    const fs::path out = dir.path() / "arguments.txt";
    ChildMode child("supervisor", out);

    Error e = StartUpdateSupervisor(kChild, plan);
    ASSERT_FALSE(e) << e.Message();
    std::istringstream lines(waitForFile(out));
    std::vector<std::string> args;
    std::string pid;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("pid=", 0) == 0)
            pid = line.substr(4);
        else
            args.push_back(line);
    }
    Result<updater::InstallPlan> back = updater::ParseSupervisorArguments(args);
    ASSERT_FALSE(back.error) << back.error.Message();
    EXPECT_EQ(back.value.programDir, plan.programDir);
    EXPECT_EQ(back.value.installer, plan.installer);
    EXPECT_EQ(back.value.sha256, plan.sha256);
    EXPECT_EQ(pid, std::to_string(GetCurrentProcessId())) << "the handle names the program that handed over";
}

TEST(UpdateHandover, TheNewProgramIsWaitedForUntilItConfirmsItsStart) {
    struct Case {
        const char* mode;
        StartResult expected;
    };
    const Case cases[] = {
        {"confirm", StartResult::Confirmed},
        {"exit", StartResult::Exited},
        {"hang", StartResult::NotConfirmed},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path out = dir.path() / "pid.txt";
        ChildMode child(c.mode, out);
        std::unique_ptr<updater::InstallSystem> system = OpenInstallSystem(0, testAppId());
        Result<StartResult> r = system->StartAndAwaitConfirmation(
            kChild, std::chrono::seconds(c.expected == StartResult::NotConfirmed ? 3 : 30));
        ASSERT_FALSE(r.error) << c.mode << ": " << r.error.Message();
        EXPECT_EQ(r.value, c.expected) << c.mode;
        if (c.expected == StartResult::NotConfirmed) {
            HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, std::stoul(waitForFile(out)));
            const bool gone = p == nullptr || WaitForSingleObject(p, 5000) == WAIT_OBJECT_0;
            if (p != nullptr) CloseHandle(p);
            EXPECT_TRUE(gone) << "a program that never confirms is ended";
        }
    }
    std::unique_ptr<updater::InstallSystem> system = OpenInstallSystem(0, testAppId());
    EXPECT_EQ(system->StartAndAwaitConfirmation(L"Z:\\no\\such\\Vantrel.exe", std::chrono::seconds(5))
                  .error.Message()
                  .find("start"),
              0u);
}

// The program that handed over hangs in its quit: the supervisor ends it through the handle it
// was given, with the rights the program gives it, and knows when it has gone.
TEST(UpdateHandover, AProgramThatDoesNotQuitIsEndedThroughTheHandleItHandedOver) {
    TempDir dir;
    const fs::path out = dir.path() / "pid.txt";
    ChildMode child("hang", out);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::wstring command = L"\"" + kChild.wstring() + L"\"";
    ASSERT_TRUE(CreateProcessW(kChild.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &started));
    CloseHandle(started.hThread);
    waitForFile(out);  // it runs
    HANDLE handover = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), started.hProcess, GetCurrentProcess(), &handover,
                                SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE,
                                0));

    std::unique_ptr<updater::InstallSystem> system = OpenInstallSystem(
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handover)), testAppId());
    EXPECT_FALSE(system->AwaitHandoverExit(std::chrono::milliseconds(300)));
    EXPECT_TRUE(system->EndHandover(std::chrono::seconds(10)));
    EXPECT_EQ(WaitForSingleObject(started.hProcess, 0), WAIT_OBJECT_0) << "the program has ended";
    if (WaitForSingleObject(started.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hProcess);
}

TEST(UpdateHandover, TheInstallerRunsSilentlyIntoTheFolderAndNobodyChangesItMeanwhile) {
    TempDir dir;
    const fs::path programDir = dir.path() / "My Programs" / "Vantrel";
    const fs::path work = updater::WorkFolder(programDir);
    fs::create_directories(work);
    const fs::path installer = work / "setup-0123456789abcdef01234567.exe";
    fs::copy_file(kChild, installer);
    const fs::path out = dir.path() / "command.txt";
    ChildMode child("installer", out, "7");

    std::unique_ptr<updater::InstallSystem> system = OpenInstallSystem(0, testAppId());
    std::uint64_t read = 0;
    ASSERT_FALSE(system->OpenInstaller(installer, [&](std::string_view piece) { read += piece.size(); }));
    EXPECT_EQ(read, fs::file_size(installer));
    HANDLE writer =
        CreateFileW(installer.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE) << "held open, it cannot be written";
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    EXPECT_FALSE(MoveFileExW(installer.c_str(), (work / "other.exe").c_str(), 0)) << "nor renamed";

    Result<int> ran = system->RunInstaller(programDir, std::chrono::seconds(60));
    ASSERT_FALSE(ran.error) << ran.error.Message();
    EXPECT_EQ(ran.value, 7);
    const std::string command = ReadText(out);
    const std::string tail = " /S /D=" + programDir.string();
    ASSERT_GE(command.size(), tail.size());
    EXPECT_EQ(command.substr(command.size() - tail.size()), tail) << command;
    system->RemoveInstaller();
    EXPECT_FALSE(fs::exists(installer));
}

// The entry's values as text, "name=data;" each; "none" when there is no key.
std::wstring entryValues(const std::wstring& key) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return L"none";
    std::wstring all;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        BYTE data[512];
        DWORD nameLength = 256, dataLength = sizeof data, type = 0;
        if (RegEnumValueW(k, i, name, &nameLength, nullptr, &type, data, &dataLength) != ERROR_SUCCESS) break;
        all += std::wstring(name, nameLength) + L"=";
        if (type == REG_SZ)
            all += reinterpret_cast<const wchar_t*>(data);
        else if (type == REG_DWORD)
            all += std::to_wstring(*reinterpret_cast<const DWORD*>(data));
        all += L";";
    }
    RegCloseKey(k);
    return all;
}

void setText(const std::wstring& key, const wchar_t* name, const std::wstring& text) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_SZ, text.c_str(),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

TEST(UpdateHandover, RestorePutsTheWholePreviousFolderAndItsEntryBack) {
    const std::string entryName = "VantrelTest" + std::to_string(GetCurrentProcessId());
    const std::wstring key =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + fs::path(entryName).wstring();
    for (const bool installedBefore : {true, false}) {
        RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
        if (installedBefore) {
            setText(key, L"DisplayVersion", L"0.6.5");
            const DWORD size = 100;
            ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"EstimatedSize", REG_DWORD, &size,
                                      sizeof size),
                      ERROR_SUCCESS);
        }
        const std::wstring before = entryValues(key);
        TempDir dir;
        const fs::path programDir = dir.path() / "Vantrel";
        const fs::path previous = updater::PreviousCopy(programDir);
        WriteText(programDir / "Vantrel.exe", "B");
        WriteText(programDir / "platforms" / "qwindows.dll", "B");
        WriteText(programDir / "only-in-B.dll", "B");
        WriteText(previous / "Vantrel.exe", "A");
        WriteText(previous / "platforms" / "qwindows.dll", "A");
        WriteText(previous / std::string(updater::kSupervisorFileName), "A");
        const fs::path installer = updater::WorkFolder(programDir) / "setup-0123456789abcdef01234567.exe";
        fs::copy_file(kChild, installer);
        ChildMode child("installer", dir.path() / "command.txt", "0");

        std::unique_ptr<updater::InstallSystem> system = OpenInstallSystem(0, testAppId(), entryName);
        ASSERT_FALSE(system->OpenInstaller(installer, [](std::string_view) {}));
        ASSERT_FALSE(system->RunInstaller(programDir, std::chrono::seconds(60)).error);
        // What the release's installer writes.
        setText(key, L"DisplayVersion", L"0.6.6");
        setText(key, L"InstallLocation", programDir.wstring());
        Error e = system->Restore(previous, programDir);
        ASSERT_FALSE(e) << e.Message();
        EXPECT_EQ(ReadText(programDir / "Vantrel.exe"), "A");
        EXPECT_EQ(ReadText(programDir / "platforms" / "qwindows.dll"), "A");
        EXPECT_FALSE(fs::exists(programDir / "only-in-B.dll")) << "nothing of the failed release stays";
        EXPECT_FALSE(fs::exists(programDir / std::string(updater::kSupervisorFileName)));
        EXPECT_FALSE(fs::exists(updater::WorkFolder(programDir) / "failed"));
        EXPECT_EQ(entryValues(key), before) << "installed before: " << installedBefore;
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
}

TEST(UpdateHandover, TheWorkFolderIsFreeOnlyOnceTheSupervisorHasEnded) {
    // An identifier no supervisor of this process used: the mutex would be this process's own.
    const std::string appId = testAppId() + ".alive";
    EXPECT_TRUE(AwaitNoSupervisor({}, std::chrono::milliseconds(0), appId));
    ChildMode child("alive", {}, "0", appId);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::wstring command = L"\"" + kChild.wstring() + L"\"";
    ASSERT_TRUE(CreateProcessW(kChild.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info));
    CloseHandle(info.hThread);
    const std::wstring name = L"Local\\" + fs::path(appId).wstring() + L".update";
    HANDLE seen = nullptr;
    for (int i = 0; i < 200 && (seen = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str())) == nullptr; ++i)
        Sleep(50);
    ASSERT_NE(seen, nullptr) << "the supervisor marks itself";
    CloseHandle(seen);
    EXPECT_FALSE(AwaitNoSupervisor({}, std::chrono::milliseconds(600), appId));
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(AwaitNoSupervisor(stop.get_token(), std::chrono::seconds(30), appId))
        << "a stop ends the wait";
    TerminateProcess(info.hProcess, 1);
    WaitForSingleObject(info.hProcess, 10000);
    CloseHandle(info.hProcess);
    EXPECT_TRUE(AwaitNoSupervisor({}, std::chrono::seconds(10), appId));
}

}  // namespace
}  // namespace vantrel::platform
