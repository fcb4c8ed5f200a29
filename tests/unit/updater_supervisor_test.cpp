// The Windows update's supervisor, with the system faked: the order of its steps, and that
// every way it can fail leaves the previous program in place and says why.
#include <gtest/gtest.h>

#include "core/updater/supervised_install.h"
#include "update_signing.h"

namespace vantrel::updater {
namespace {

namespace fs = std::filesystem;
using testing::ReleaseSigner;
using Kind = SupervisedOutcome::Kind;

const std::string kInstaller = "the installer of 0.7.0";

// A folder's full path on this system.
fs::path fullPath(const std::u8string& below) {
#ifdef _WIN32
    return fs::path(u8"C:\\Users\\ada") / fs::path(below);
#else
    return fs::path(u8"/home/ada") / fs::path(below);
#endif
}

InstallPlan planFor(const std::string& installerBytes) {
    InstallPlan p;
    p.handover = 1234;
    p.programDir = fullPath(u8"Programs/Vantrel");
    p.installer = WorkFolder(p.programDir) / "setup-0123456789abcdef01234567.exe";
    p.size = installerBytes.size();
    p.sha256 = ReleaseSigner::Sha256Hex(installerBytes);
    p.version = "0.7.0";
    p.locale = "zh_CN";
    return p;
}

// Records each call as a word, and answers as the case says.
class FakeSystem final : public InstallSystem {
public:
    bool AwaitHandoverExit(std::chrono::milliseconds) override {
        calls += "await ";
        return handoverExits;
    }
    bool EndHandover(std::chrono::milliseconds) override {
        calls += "end ";
        return handoverEnds;
    }
    Error OpenInstaller(const fs::path& path, const std::function<void(std::string_view)>& piece) override {
        calls += "open ";
        opened = path;
        if (openError) return Error("open: access denied");
        piece(onDisk);
        return {};
    }
    Result<int> RunInstaller(const fs::path& dir, std::chrono::milliseconds) override {
        calls += "run ";
        installedInto = dir;
        return installer;
    }
    void RemoveInstaller() override { calls += "remove "; }
    Result<StartResult> StartAndAwaitConfirmation(const fs::path& exe, std::chrono::milliseconds) override {
        calls += "start ";
        started = exe;
        return start;
    }
    Error Restore(const fs::path& copy, const fs::path& dir) override {
        calls += "restore ";
        restoredFrom = copy;
        restoredInto = dir;
        return restoreError ? Error("copy: disk full") : Error();
    }

    bool handoverExits = true;
    bool handoverEnds = true;
    bool openError = false;
    std::string onDisk = kInstaller;
    Result<int> installer{0, {}};
    Result<StartResult> start{StartResult::Confirmed, {}};
    bool restoreError = false;

    std::string calls;
    fs::path opened, installedInto, started, restoredFrom, restoredInto;
};

TEST(SuperviseInstall, InstallsAndStartsTheNewProgram) {
    FakeSystem system;
    const InstallPlan plan = planFor(kInstaller);
    const SupervisedOutcome o = SuperviseInstall(system, plan, "Vantrel.exe");
    EXPECT_EQ(o.kind, Kind::Installed);
    EXPECT_EQ(o.reason, "");
    EXPECT_EQ(system.calls, "await open run remove start ");
    EXPECT_EQ(system.opened, plan.installer);
    EXPECT_EQ(system.installedInto, plan.programDir);
    EXPECT_EQ(system.started, plan.programDir / "Vantrel.exe");
}

// A program whose quit hangs is ended, and the update goes on as the user asked.
TEST(SuperviseInstall, AProgramThatDoesNotQuitIsEndedAndTheUpdateGoesOn) {
    FakeSystem system;
    system.handoverExits = false;
    const SupervisedOutcome o = SuperviseInstall(system, planFor(kInstaller), "Vantrel.exe");
    EXPECT_EQ(o.kind, Kind::Installed);
    EXPECT_EQ(system.calls, "await end open run remove start ");
}

TEST(SuperviseInstall, EveryFailurePutsThePreviousProgramBackAndSaysWhy) {
    struct Case {
        const char* why;
        std::function<void(FakeSystem&)> setUp;
        Kind kind;
        const char* calls;
        const char* reason;
    };
    const Case cases[] = {
        {"the program neither quits nor can be ended",
         [](FakeSystem& s) {
             s.handoverExits = false;
             s.handoverEnds = false;
         },
         Kind::StillRunning, "await end ",
         "the running program did not quit within 30 s and could not be ended"},
        {"the installer changed since it was verified", [](FakeSystem& s) { s.onDisk[3] ^= 1; },
         Kind::NotInstalled, "await open remove ",
         "the installer: update download: SHA-256 does not match the signed release"},
        {"the installer cannot be opened", [](FakeSystem& s) { s.openError = true; }, Kind::NotInstalled,
         "await open remove ", "the installer: open: access denied"},
        {"the installer fails",
         [](FakeSystem& s) {
             s.installer = {2, {}};
         },
         Kind::RolledBack, "await open run remove restore ", "the installer ended with exit code 2"},
        {"the installer hangs",
         [](FakeSystem& s) {
             s.installer = {0, Error("it did not end within 300 s")};
         },
         Kind::RolledBack, "await open run remove restore ", "the installer: it did not end within 300 s"},
        {"the new program cannot be started",
         [](FakeSystem& s) {
             s.start = {StartResult::Exited, Error("start: file not found")};
         },
         Kind::RolledBack, "await open run remove start restore ",
         "the new program could not be started: start: file not found"},
        {"the new program dies at once",
         [](FakeSystem& s) {
             s.start = {StartResult::Exited, {}};
         },
         Kind::RolledBack, "await open run remove start restore ",
         "the new program ended before it had started"},
        {"the new program never confirms",
         [](FakeSystem& s) {
             s.start = {StartResult::NotConfirmed, {}};
         },
         Kind::RolledBack, "await open run remove start restore ",
         "the new program did not finish starting within 90 s"},
        {"the previous program cannot be put back",
         [](FakeSystem& s) {
             s.start = {StartResult::Exited, {}};
             s.restoreError = true;
         },
         Kind::Broken, "await open run remove start restore ", "the new program ended before it had started"},
    };
    const InstallPlan plan = planFor(kInstaller);
    for (const Case& c : cases) {
        FakeSystem system;
        c.setUp(system);
        const SupervisedOutcome o = SuperviseInstall(system, plan, "Vantrel.exe");
        EXPECT_EQ(o.kind, c.kind) << c.why;
        EXPECT_EQ(system.calls, c.calls) << c.why;
        EXPECT_EQ(o.reason, c.reason) << c.why;
        if (system.calls.find("restore") != std::string::npos) {
            EXPECT_EQ(system.restoredFrom, PreviousCopy(plan.programDir)) << c.why;
            EXPECT_EQ(system.restoredInto, plan.programDir) << c.why;
        }
        EXPECT_EQ(o.restoreError, c.kind == Kind::Broken ? "copy: disk full" : "") << c.why;
    }
}

TEST(SupervisorArguments, ReadBackAsTheyWereGiven) {
    InstallPlan plan = planFor(kInstaller);
    plan.programDir = fullPath(u8"My Programs/Vantrel 计时");
    plan.installer = WorkFolder(plan.programDir) / "setup-0123456789abcdef01234567.exe";
    Result<InstallPlan> back = ParseSupervisorArguments(SupervisorArguments(plan));
    ASSERT_FALSE(back.error) << back.error.Message();
    EXPECT_EQ(back.value.handover, plan.handover);
    EXPECT_EQ(back.value.programDir, plan.programDir);
    EXPECT_EQ(back.value.installer, plan.installer);
    EXPECT_EQ(back.value.size, plan.size);
    EXPECT_EQ(back.value.sha256, plan.sha256);
    EXPECT_EQ(back.value.version, "0.7.0");
    EXPECT_EQ(back.value.locale, "zh_CN");
}

TEST(SupervisorArguments, RefuseWhatIsMissingOrMalformed) {
    const std::vector<std::string> good = SupervisorArguments(planFor(kInstaller));
    auto with = [&](const std::string& name, const std::string& value) {
        std::vector<std::string> args;
        for (const std::string& a : good) {
            if (a.rfind(name + "=", 0) != 0) args.push_back(a);
        }
        if (!value.empty()) args.push_back(name + "=" + value);
        return args;
    };
    struct Case {
        const char* why;
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {"no installer", with("installer", ""), "no installer"},
        {"an installer outside the work folder", with("installer", "../setup.exe"), "not a file name"},
        {"an installer path", with("installer", "sub\\setup.exe"), "not a file name"},
        {"a relative folder", with("dir", "Programs/Vantrel"), "full path"},
        {"an upper-case hash", with("sha256", std::string(64, 'A')), "64 hex digits"},
        {"a short hash", with("sha256", "abc"), "64 hex digits"},
        {"no bytes", with("size", "0"), "number of bytes"},
        {"a size that is not a number", with("size", "12k"), "number of bytes"},
        {"a version that is not one", with("version", "0.7.0-beta"), "not a version"},
        {"a handle that is not a number", with("handover", "-1"), "not a number"},
        {"a locale with a path in it", with("locale", "../x"), "locale"},
        {"an unknown argument",
         [&] {
             auto a = good;
             a.push_back("run=calc.exe");
             return a;
         }(),
         "unknown"},
        {"an argument given twice",
         [&] {
             auto a = good;
             a.push_back(good.front());
             return a;
         }(),
         "twice"},
        {"no equals sign", {"locale"}, "name=value"},
    };
    for (const Case& c : cases) {
        Result<InstallPlan> r = ParseSupervisorArguments(c.args);
        EXPECT_NE(r.error.Message().find(c.says), std::string::npos) << c.why << ": " << r.error.Message();
    }
}

TEST(FailedUpdate, IsToldAsItWasKept) {
    EXPECT_EQ(WorkFolder("/home/ada/Programs/Vantrel"), fs::path("/home/ada/Programs/Vantrel.update"));
    EXPECT_EQ(WorkFolder("/home/ada/Programs/Vantrel/"), fs::path("/home/ada/Programs/Vantrel.update"));

    const std::string text = FailedUpdateText({"0.7.0", "the installer ended\nwith exit code 2"});
    std::optional<FailedUpdate> back = ParseFailedUpdate(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->version, "0.7.0");
    EXPECT_EQ(back->reason, "the installer ended with exit code 2");
    for (const char* bad : {"", "0.7.0\n", "0.7.0\n\n", "not a version\nwhy\n", "0.7.0\nwhy"})
        EXPECT_FALSE(ParseFailedUpdate(bad)) << bad;
}

}  // namespace
}  // namespace vantrel::updater
