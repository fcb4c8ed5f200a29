#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/single_instance.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../unit/test_support.h"

extern char** environ;
#endif

namespace vantrel::platform {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Exit codes of single_instance_child.
constexpr int kChildDone = 0;
constexpr int kChildAlreadyRunning = 3;
constexpr int kChildNotDelivered = 4;
constexpr int kChildKilled = -1;

// The other copy: single_instance_child with a pipe to its standard input and one from its
// standard output.
class Child {
public:
    explicit Child(const std::vector<std::string>& args);
    ~Child() {
        if (running_) {
            Kill();
            Wait();
        }
        CloseInput();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    std::string ReadLine();  // one line of its output, without the line end; "" at its end
    void CloseInput();       // the child sees its input end
    void Kill();
    int Wait();  // its exit code, or kChildKilled

private:
    bool running_ = false;
#ifdef _WIN32
    HANDLE process_ = nullptr, input_ = nullptr, output_ = nullptr;
#else
    pid_t pid_ = -1;
    int input_ = -1, output_ = -1;
#endif
};

#ifdef _WIN32

Child::Child(const std::vector<std::string>& args) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    if (!CreatePipe(&childIn, &input_, &inheritable, 0) || !CreatePipe(&output_, &childOut, &inheritable, 0))
        throw std::runtime_error("CreatePipe failed");
    SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
    std::wstring command = L"\"" + fs::path(VANTREL_SINGLE_INSTANCE_CHILD).make_preferred().wstring() + L"\"";
    for (const std::string& a : args)
        command += L" \"" + fs::path(a).wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    startup.hStdError = childOut;
    PROCESS_INFORMATION info{};
    const BOOL started =
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info);
    CloseHandle(childIn);
    CloseHandle(childOut);
    if (!started) throw std::runtime_error("CreateProcessW failed: " + std::to_string(GetLastError()));
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    running_ = true;
}

std::string Child::ReadLine() {
    std::string line;
    char c;
    DWORD got = 0;
    while (ReadFile(output_, &c, 1, &got, nullptr) && got == 1 && c != '\n')
        if (c != '\r') line += c;
    return line;
}

void Child::CloseInput() {
    if (input_ != nullptr) CloseHandle(input_);
    input_ = nullptr;
}

void Child::Kill() {
    TerminateProcess(process_, 137);
}

int Child::Wait() {
    WaitForSingleObject(process_, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process_, &code);
    CloseHandle(process_);
    CloseHandle(output_);
    running_ = false;
    return code == 137 ? kChildKilled : static_cast<int>(code);
}

#else

Child::Child(const std::vector<std::string>& args) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> argv{const_cast<char*>(VANTREL_SINGLE_INSTANCE_CHILD)};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, VANTREL_SINGLE_INSTANCE_CHILD, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = out[0];
    if (rc != 0) throw std::runtime_error("posix_spawn failed: " + std::to_string(rc));
    running_ = true;
}

std::string Child::ReadLine() {
    std::string line;
    char c;
    while (read(output_, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

void Child::CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
}

void Child::Kill() {
    kill(pid_, SIGKILL);
}

int Child::Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    close(output_);
    running_ = false;
    return WIFEXITED(status) ? WEXITSTATUS(status) : kChildKilled;
}

#endif

// Runs the child to its end with no input; its exit code.
int RunChild(const std::vector<std::string>& args) {
    Child child(args);
    child.CloseInput();
    return child.Wait();
}

// The lock held for one scope, released at its end even when an assertion ends the test.
struct Held {
    std::function<void()> release;
    explicit Held(std::function<void()> r) : release(std::move(r)) {}
    Held(Held&& other) noexcept : release(std::exchange(other.release, nullptr)) {}
    Held& operator=(Held&&) = delete;
    ~Held() { Release(); }
    void Release() {
        if (release) release();
        release = nullptr;
    }
};

// Counts the watcher's callbacks.
class Shows {
public:
    void Add() {
        std::lock_guard guard(mutex_);
        ++count_;
        changed_.notify_all();
    }
    // Waits until n callbacks were counted; bounded, so a lost request fails the test
    // instead of hanging it.
    bool WaitFor(int n) {
        std::unique_lock guard(mutex_);
        return changed_.wait_for(guard, 10s, [&] { return count_ >= n; });
    }
    int Count() {
        std::lock_guard guard(mutex_);
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

// WatchShowPanel on a thread of its own, as the application runs it.
class Watcher {
public:
    explicit Watcher(Shows& shows)
        : thread_([this, &shows](std::stop_token stop) {
              result_ = WatchShowPanel(stop, [&shows] { shows.Add(); });
          }) {}
    // Asks it to stop and waits for it to end; what it returned.
    Error Stop() {
        thread_.request_stop();
        thread_.join();
        return result_;
    }

private:
    Error result_;
    std::jthread thread_;
};

class SingleInstanceTest : public ::testing::Test {
protected:
    // Unique per process and test, so no run meets a running copy or an earlier test.
    std::string appId = [] {
        static int serial = 0;
#ifdef _WIN32
        const unsigned long pid = GetCurrentProcessId();
#else
        const unsigned long pid = static_cast<unsigned long>(getpid());
#endif
        return "net.vantrel.Vantrel.test-" + std::to_string(pid) + "-" + std::to_string(++serial);
    }();
#ifndef _WIN32
    // A runtime directory of the test's own.
    testing::TempDir runtime;
    testing::ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    fs::path instanceDir = runtime.path() / "vantrel";
    fs::path socketPath = instanceDir / (appId + ".sock");
#endif

    Held Lock() {
        Result<std::function<void()>> r = TryRunLock(appId);
        EXPECT_TRUE(r.ok()) << r.error.Message();
        return Held{r.value};
    }
};

TEST_F(SingleInstanceTest, ASecondCopyIsToldItIsAlreadyRunningUntilTheFirstReleases) {
    Held first = Lock();
    Result<std::function<void()>> again = TryRunLock(appId);
    EXPECT_TRUE(IsAlreadyRunning(again.error));
    EXPECT_EQ(again.error.Code(), ErrorCode::AlreadyRunning);
    EXPECT_EQ(again.error.Message(), "already running");
    // Told by the code alone: another failure with the same words is not "already running".
    EXPECT_FALSE(IsAlreadyRunning(Error(again.error.Message())));
    EXPECT_EQ(RunChild({appId, "lock", "release"}), kChildAlreadyRunning);

    const std::function<void()> release = first.release;
    first.Release();
    release();  // a second call does nothing
    EXPECT_EQ(RunChild({appId, "lock", "release"}), kChildDone);
    Held next = Lock();
}

TEST_F(SingleInstanceTest, ACopyThatEndedLeavesTheLockAndTheShowRequestsToTheNext) {
    for (const char* end : {"release", "exit", "kill"}) {
        SCOPED_TRACE(end);
        const bool kill = std::string(end) == "kill";
        Child holder({appId, "lock", kill ? "exit" : end});
        ASSERT_EQ(holder.ReadLine(), "locked");
        EXPECT_TRUE(IsAlreadyRunning(TryRunLock(appId).error));

        if (kill)
            holder.Kill();
        else
            holder.CloseInput();
        EXPECT_EQ(holder.Wait(), kill ? kChildKilled : kChildDone);
#ifndef _WIN32
        // Killed, it could not remove its socket: the new copy must not be stopped by it.
        if (kill) {
            EXPECT_TRUE(fs::exists(socketPath));
        }
#endif
        EXPECT_FALSE(SignalShowPanel(appId));  // nobody there to show a panel

        Held next = Lock();
        Shows shows;
        Watcher watcher(shows);
        EXPECT_EQ(RunChild({appId, "signal"}), kChildDone);
        EXPECT_TRUE(shows.WaitFor(1));
        EXPECT_FALSE(watcher.Stop());
    }
}

TEST_F(SingleInstanceTest, RequestsWaitingTogetherShowThePanelOnceAndALaterOneAgain) {
    Held held = Lock();
    // Several quick starts before the watcher looks, as while the panel is still being
    // shown for the first: one showing for all of them.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(SignalShowPanel(appId));
    Shows shows;
    {
        Watcher watcher(shows);
        ASSERT_TRUE(shows.WaitFor(1));
        EXPECT_FALSE(watcher.Stop());  // ends after the round that showed it
    }
    EXPECT_EQ(shows.Count(), 1);

    // Handled requests are gone and nothing repeats by itself; a new one shows it again.
    Watcher watcher(shows);
    EXPECT_TRUE(SignalShowPanel(appId));
    ASSERT_TRUE(shows.WaitFor(2));
    EXPECT_FALSE(watcher.Stop());
    EXPECT_EQ(shows.Count(), 2);
}

TEST_F(SingleInstanceTest, ASignalWithNoCopyRunningIsNotDelivered) {
    EXPECT_FALSE(SignalShowPanel(appId));
    EXPECT_EQ(RunChild({appId, "signal"}), kChildNotDelivered);
    Lock().Release();
    EXPECT_FALSE(SignalShowPanel(appId));
}

TEST_F(SingleInstanceTest, TheWatcherEndsOnStopAndNeedsTheLock) {
    Shows shows;
    {
        Held held = Lock();
        Watcher watcher(shows);
        EXPECT_FALSE(watcher.Stop());
    }
    // Without the lock there is nothing of this copy's to watch.
    std::stop_source stop;
    Error e = WatchShowPanel(stop.get_token(), [&] { shows.Add(); });
    EXPECT_TRUE(e);
    EXPECT_EQ(shows.Count(), 0);
}

TEST_F(SingleInstanceTest, AProgramStartedByTheRunningCopyDoesNotKeepTheLock) {
    Held held = Lock();
    Child started({appId, "wait"});  // e.g. a browser opened from the program
    // Once it runs: until its exec a forked child shares the lock it did not keep.
    ASSERT_EQ(started.ReadLine(), "waiting");
    held.Release();
    EXPECT_EQ(RunChild({appId, "lock", "release"}), kChildDone);
    started.CloseInput();
    EXPECT_EQ(started.Wait(), kChildDone);
}

#ifdef _WIN32

TEST_F(SingleInstanceTest, AShowEventStillOpenElsewhereIsTakenOverByTheNewFirstCopy) {
    // As when the previous copy's event outlives its mutex for a moment.
    const std::wstring name = L"Local\\" + fs::path(appId).wstring() + L".show";
    HANDLE leftover = CreateEventW(nullptr, FALSE, FALSE, name.c_str());
    ASSERT_NE(leftover, nullptr);
    {
        Held held = Lock();
        Shows shows;
        Watcher watcher(shows);
        EXPECT_EQ(RunChild({appId, "signal"}), kChildDone);
        EXPECT_TRUE(shows.WaitFor(1));
        EXPECT_FALSE(watcher.Stop());
    }
    CloseHandle(leftover);
}

TEST(SingleInstanceNotify, TextsThatAreNotUtf8ShowNoMessageBox) {
    EXPECT_FALSE(NotifyAlreadyRunning("Vantrel", "\xff running"));
    EXPECT_FALSE(NotifyAlreadyRunning("Vantr\xc3", "already running"));
}

#else

TEST(SingleInstanceNotify, LinuxHasNoNativeMessageBoxSoTheApplicationShowsItsOwn) {
    EXPECT_FALSE(NotifyAlreadyRunning("Vantrel", "Vantrel is already running."));
}

// Where the lock and socket go for each state of XDG_RUNTIME_DIR.
TEST_F(SingleInstanceTest, TheLockLivesInThePrivateRuntimeDirectoryOrElseTheConfigDirectory) {
    struct Case {
        const char* name;
        const char* runtime;  // "<tmp>" for a fresh directory; nullptr for unset
        mode_t runtimeMode;
        bool usesRuntime;
    };
    const Case cases[] = {
        {"usable", "<tmp>", 0700, true},
        {"unset", nullptr, 0, false},
        {"empty", "", 0, false},
        {"relative", "run/user", 0, false},
        {"missing", "/nonexistent/vantrel-runtime", 0, false},
        {"writable by others", "<tmp>", 0777, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir home, tmp;
        testing::ScopedEnv homeEnv("HOME", home.path().c_str());
        std::string runtimeValue = c.runtime == nullptr ? "" : c.runtime;
        if (runtimeValue == "<tmp>") {
            runtimeValue = tmp.path().string();
            fs::permissions(tmp.path(), fs::perms(c.runtimeMode));
        }
        testing::ScopedEnv env("XDG_RUNTIME_DIR", c.runtime == nullptr ? nullptr : runtimeValue.c_str());

        Held held = Lock();
        const fs::path dir = c.usesRuntime ? tmp.path() / "vantrel" : home.path() / ".config" / "vantrel";
        EXPECT_TRUE(fs::exists(dir / (appId + ".lock")));
        EXPECT_TRUE(fs::is_socket(dir / (appId + ".sock")));
        EXPECT_EQ(fs::status(dir).permissions(), fs::perms(0700));
        EXPECT_TRUE(SignalShowPanel(appId));
        held.Release();
        EXPECT_FALSE(fs::exists(dir / (appId + ".sock")));
    }
}

TEST_F(SingleInstanceTest, ADirectoryOthersCouldChangeIsRefused) {
    struct Case {
        const char* name;
        mode_t mode;
        uid_t owner;  // 0: this user
    };
    const Case cases[] = {
        {"writable by the group", 0770, 0},
        {"writable by everyone", 0757, 0},
        {"owned by another user", 0700, 65534},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.owner != 0 && geteuid() != 0) {
            std::printf("skipped \"%s\": only root can give a directory away\n", c.name);
            continue;
        }
        fs::remove_all(instanceDir);
        fs::create_directory(instanceDir);
        fs::permissions(instanceDir, fs::perms(c.mode));
        if (c.owner != 0) {
            ASSERT_EQ(chown(instanceDir.c_str(), c.owner, c.owner), 0);
        }

        Result<std::function<void()>> r = TryRunLock(appId);
        EXPECT_TRUE(r.error);
        EXPECT_FALSE(IsAlreadyRunning(r.error));
        EXPECT_FALSE(fs::exists(instanceDir / (appId + ".lock")));
        EXPECT_FALSE(SignalShowPanel(appId));
    }
}

TEST_F(SingleInstanceTest, AShowRequestFromAnotherUserIsIgnored) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the requester as another user";
    Held held = Lock();
    // A permission mistake that lets another user reach the socket.
    fs::permissions(runtime.path(), fs::perms(0711));
    fs::permissions(instanceDir, fs::perms(0711));
    fs::permissions(socketPath, fs::perms(0777));
    Shows shows;
    Watcher watcher(shows);
    // The child ends once the running copy has taken and closed its connection; stopping
    // then lets the watcher finish that round.
    EXPECT_EQ(RunChild({appId, "signal-as", "65534", socketPath.string()}), kChildDone);
    EXPECT_FALSE(watcher.Stop());
    EXPECT_EQ(shows.Count(), 0);
}

#endif

}  // namespace
}  // namespace vantrel::platform
