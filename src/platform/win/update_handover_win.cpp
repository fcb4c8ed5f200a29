#include <windows.h>
// After windows.h.
#include <shellapi.h>

#include <string>
#include <system_error>

#include "core/fsio/files.h"
#include "core/log/log.h"
#include "platform/win/registry_snapshot.h"
#include "platform/win/update_handover.h"
#include "platform/win/utf16.h"
#include "platform/win/win32_error.h"

namespace vantrel::platform {
namespace {

namespace fs = std::filesystem;
using updater::StartResult;

constexpr DWORD kWaitSliceMs = 500;

Error lastError(const std::string& what, DWORD code = GetLastError()) {
    return Error(what + ": " + Win32ErrorText(code));
}

std::wstring wide(std::string_view utf8) {
    return Utf8ToUtf16(utf8).value_or(std::wstring());
}

std::wstring objectName(std::string_view appId, std::string_view suffix) {
    return wide("Local\\" + std::string(appId) + std::string(suffix));
}

DWORD millis(std::chrono::milliseconds d) {
    return d.count() <= 0 ? 0 : d.count() >= INFINITE ? INFINITE - 1 : static_cast<DWORD>(d.count());
}

// One argument as the C runtime's parser reads it back: quoted when it holds a space or a
// quote, quotes escaped, and backslashes doubled where a quote follows them.
std::wstring quoteArgument(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    for (auto it = arg.begin();; ++it) {
        std::size_t backslashes = 0;
        while (it != arg.end() && *it == L'\\') {
            ++it;
            ++backslashes;
        }
        if (it == arg.end()) {
            out.append(backslashes * 2, L'\\');
            break;
        }
        if (*it == L'"') {
            out.append(backslashes * 2 + 1, L'\\');
        } else {
            out.append(backslashes, L'\\');
        }
        out.push_back(*it);
    }
    out.push_back(L'"');
    return out;
}

struct Process {
    HANDLE handle = nullptr;
    ~Process() {
        if (handle != nullptr) CloseHandle(handle);
    }
};

Result<HANDLE> start(const fs::path& exe, std::wstring commandLine, const fs::path& dir) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(),
                        &startup, &info)) {
        return {nullptr, lastError("start " + fsio::PathText(exe))};
    }
    CloseHandle(info.hThread);
    return {info.hProcess, {}};
}

// Ends a process that did not end by itself, and waits until it has.
void end(HANDLE process) {
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 10'000);
}

// Copies the folder's content into to, which exists; the supervisor's own file is left out.
Error copyContent(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), done; !ec && it != done; it.increment(ec)) {
        if (it->path().filename() ==
            fs::path(std::u8string(updater::kSupervisorFileName.begin(), updater::kSupervisorFileName.end())))
            continue;
        fs::copy(it->path(), to / it->path().filename(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec) return Error("copy " + fsio::PathText(it->path()) + ": " + ec.message());
    }
    if (ec) return Error("list " + fsio::PathText(from) + ": " + ec.message());
    return {};
}

class WinInstallSystem final : public updater::InstallSystem {
public:
    WinInstallSystem(HANDLE handover, std::string_view appId, std::wstring entryKey)
        : handover(handover),
          appId(appId),
          entryKey(std::move(entryKey)),
          alive(CreateMutexW(nullptr, TRUE, objectName(appId, ".update").c_str())) {}
    // The ".update" mutex stays owned: only the end of the process lets it go, so that a
    // program waiting on it finds the supervisor's own files free by then.
    ~WinInstallSystem() override {
        RemoveInstaller();
        if (handover != nullptr) CloseHandle(handover);
    }

    bool AwaitHandoverExit(std::chrono::milliseconds limit) override {
        return handover != nullptr && WaitForSingleObject(handover, millis(limit)) == WAIT_OBJECT_0;
    }

    bool EndHandover(std::chrono::milliseconds limit) override {
        if (handover == nullptr) return false;
        log::Write(
            "update: the running program did not quit in time; it is ended so that the update goes on");
        if (!TerminateProcess(handover, 1))
            log::Write("update: ending the running program: " + Win32ErrorText(GetLastError()));
        return WaitForSingleObject(handover, millis(limit)) == WAIT_OBJECT_0;
    }

    Error OpenInstaller(const fs::path& path, const std::function<void(std::string_view)>& piece) override {
        RemoveInstaller();
        // Shared for reading only: while the supervisor holds it nobody writes, renames or
        // deletes it, and the system can still start it.
        installer = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (installer == INVALID_HANDLE_VALUE) return lastError("open " + fsio::PathText(path));
        installerPath = path;
        char buffer[64 * 1024];
        while (true) {
            DWORD n = 0;
            if (!ReadFile(installer, buffer, sizeof buffer, &n, nullptr))
                return lastError("read " + fsio::PathText(path));
            if (n == 0) return {};
            piece(std::string_view(buffer, n));
        }
    }

    Result<int> RunInstaller(const fs::path& programDir, std::chrono::milliseconds limit) override {
        if (installer == INVALID_HANDLE_VALUE) return {0, Error("the installer is not open")};
        // /D= must come last and unquoted, spaces and all: the installer reads the rest of the line.
        std::wstring command = quoteArgument(installerPath.wstring()) + L" /S /D=" + programDir.wstring();
        // The installer rewrites the program's Apps & features entry; the way back needs it as it is.
        entryBefore = RegistryKeySnapshot::Take(HKEY_CURRENT_USER, entryKey);
        Result<HANDLE> started = start(installerPath, command, installerPath.parent_path());
        if (!started.ok()) return {0, started.error};
        Process process{started.value};
        if (WaitForSingleObject(process.handle, millis(limit)) != WAIT_OBJECT_0) {
            end(process.handle);
            return {0, Error("it did not end within " +
                             std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) +
                             " s")};
        }
        DWORD code = 0;
        if (!GetExitCodeProcess(process.handle, &code)) return {0, lastError("its exit code")};
        return {static_cast<int>(code), {}};
    }

    void RemoveInstaller() override {
        if (installer == INVALID_HANDLE_VALUE) return;
        CloseHandle(installer);
        installer = INVALID_HANDLE_VALUE;
        DeleteFileW(installerPath.c_str());
    }

    Result<StartResult> StartAndAwaitConfirmation(const fs::path& exe,
                                                  std::chrono::milliseconds limit) override {
        HANDLE started = CreateEventW(nullptr, TRUE, FALSE, objectName(appId, ".started").c_str());
        if (started == nullptr) return {StartResult::Exited, lastError("make the start event")};
        Process event{started};
        // Left set by an earlier update: only a confirmation from now on counts.
        ResetEvent(event.handle);
        Result<HANDLE> launched = start(exe, quoteArgument(exe.wstring()), exe.parent_path());
        if (!launched.ok()) return {StartResult::Exited, launched.error};
        Process program{launched.value};
        const HANDLE both[] = {event.handle, program.handle};
        switch (WaitForMultipleObjects(2, both, FALSE, millis(limit))) {
            case WAIT_OBJECT_0:
                return {StartResult::Confirmed, {}};
            case WAIT_OBJECT_0 + 1:
                // Confirmed just before it ended still counts as started.
                return {WaitForSingleObject(event.handle, 0) == WAIT_OBJECT_0 ? StartResult::Confirmed
                                                                              : StartResult::Exited,
                        {}};
            case WAIT_TIMEOUT:
                end(program.handle);
                return {StartResult::NotConfirmed, {}};
            default:
                end(program.handle);
                return {StartResult::NotConfirmed, lastError("wait for the new program")};
        }
    }

    Error Restore(const fs::path& copy, const fs::path& programDir) override {
        std::error_code ec;
        const fs::path failed = copy.parent_path() / L"failed";
        fs::remove_all(failed, ec);
        // The folder as the installer left it goes aside whole, so none of its files stay;
        // when it cannot be moved (a file held open), the previous files are copied over it.
        const bool movedAside = MoveFileExW(programDir.c_str(), failed.c_str(), 0) != 0;
        if (movedAside && !CreateDirectoryW(programDir.c_str(), nullptr)) {
            Error e = lastError("make " + fsio::PathText(programDir));
            MoveFileExW(failed.c_str(), programDir.c_str(), 0);
            return e;
        }
        Error copied = copyContent(copy, programDir);
        if (copied && movedAside) {
            // Better the failed release than half a folder.
            fs::remove_all(programDir, ec);
            MoveFileExW(failed.c_str(), programDir.c_str(), 0);
        }
        if (movedAside) fs::remove_all(failed, ec);
        if (copied) return copied;
        // The previous program runs as well with an entry that names the failed version: told
        // in the log, not as a failure to put the program back.
        if (entryBefore) {
            if (Error e = entryBefore->Restore())
                log::Write("update: the Apps & features entry: " + e.Message());
        }
        return {};
    }

private:
    HANDLE handover;
    std::string appId;
    std::wstring entryKey;  // under HKEY_CURRENT_USER
    std::optional<RegistryKeySnapshot> entryBefore;
    HANDLE alive;
    HANDLE installer = INVALID_HANDLE_VALUE;
    fs::path installerPath;
};

}  // namespace

Error StartUpdateSupervisor(const fs::path& copyExe, updater::InstallPlan plan) {
    HANDLE self = nullptr;
    // Enough to wait for this process's end, to tell that the handle names a process, and to
    // end it should its quit hang.
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                         SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, TRUE, 0)) {
        return lastError("start the update: a handle of this program");
    }
    plan.handover = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(self));
    std::wstring command = quoteArgument(copyExe.wstring()) + L" " + wide(updater::kSupervisorSwitch);
    for (const std::string& arg : updater::SupervisorArguments(plan)) {
        std::optional<std::wstring> w = Utf8ToUtf16(arg);
        if (!w) {
            CloseHandle(self);
            return Error("start the update: an argument is not UTF-8");
        }
        command += L" " + quoteArgument(*w);
    }

    // Only that one handle is inherited, none of the others this program has open.
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> storage(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    if (InitializeProcThreadAttributeList(attributes, 1, 0, &size)) {
        if (UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &self, sizeof self,
                                      nullptr, nullptr)) {
            startup.lpAttributeList = attributes;
        }
    }
    PROCESS_INFORMATION info{};
    const fs::path dir = updater::WorkFolder(plan.programDir);
    const BOOL ok = CreateProcessW(copyExe.c_str(), command.data(), nullptr, nullptr, TRUE,
                                   startup.lpAttributeList != nullptr ? EXTENDED_STARTUPINFO_PRESENT : 0,
                                   nullptr, dir.c_str(), &startup.StartupInfo, &info);
    const DWORD code = GetLastError();
    if (startup.lpAttributeList != nullptr) DeleteProcThreadAttributeList(attributes);
    CloseHandle(self);
    if (!ok) return lastError("start the update " + fsio::PathText(copyExe), code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return {};
}

std::optional<std::vector<std::string>> SupervisorArgumentsGiven() {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr) return std::nullopt;
    std::optional<std::vector<std::string>> args;
    if (count >= 2 && Utf16ToUtf8(argv[1]) == std::string(updater::kSupervisorSwitch)) {
        args.emplace();
        for (int i = 2; i < count; ++i)
            args->push_back(Utf16ToUtf8(argv[i]).value_or(std::string()));
    }
    LocalFree(argv);
    return args;
}

std::unique_ptr<updater::InstallSystem> OpenInstallSystem(std::uint64_t handover, std::string_view appId,
                                                          std::string_view entryName) {
    auto process = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(handover));
    // Only a handle of a process is waited on; a number that names nothing is not.
    if (process != nullptr && GetProcessId(process) == 0) process = nullptr;
    return std::make_unique<WinInstallSystem>(
        process, appId, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + wide(entryName));
}

Error StartProgram(const fs::path& exe) {
    Result<HANDLE> started = start(exe, quoteArgument(exe.wstring()), exe.parent_path());
    if (!started.ok()) return started.error;
    CloseHandle(started.value);
    return {};
}

void ShowUpdateMessage(std::string_view caption, std::string_view text, bool error) {
    MessageBoxW(nullptr, wide(text).c_str(), wide(caption).c_str(),
                MB_OK | (error ? MB_ICONERROR : MB_ICONWARNING) | MB_SETFOREGROUND | MB_TOPMOST);
}

void ConfirmStarted(std::string_view appId) {
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, objectName(appId, ".started").c_str());
    if (event == nullptr) return;  // no update waits for this start
    SetEvent(event);
    CloseHandle(event);
}

bool AwaitNoSupervisor(std::stop_token stop, std::chrono::milliseconds limit, std::string_view appId) {
    HANDLE alive = OpenMutexW(SYNCHRONIZE, FALSE, objectName(appId, ".update").c_str());
    if (alive == nullptr) return true;
    Process held{alive};
    const ULONGLONG until = GetTickCount64() + millis(limit);
    while (!stop.stop_requested()) {
        const DWORD r = WaitForSingleObject(alive, kWaitSliceMs);
        if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) {
            ReleaseMutex(alive);
            return true;
        }
        if (r != WAIT_TIMEOUT || GetTickCount64() >= until) return false;
    }
    return false;
}

}  // namespace vantrel::platform
