// Windows files each program's toast switch in the current user's hive, under the identity
// the program had when it first showed a notification. Everything here only reads: keys are
// opened with the one right each step needs and closed by their handle's destructor.
#include <windows.h>

#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "core/notification_settings/probe.h"
#include "core/notification_settings/settings_link.h"
#include "platform/autostart.h"
#include "platform/notification_settings.h"
#include "platform/win/utf16.h"
#include "platform/win/win32_error.h"

namespace vantrel::platform {
namespace {

// Registry key names are at most 255 UTF-16 units.
constexpr DWORD kKeyNameUnits = 256;
// The longest application user model ID the system hands out, with its NUL.
constexpr UINT32 kAumidUnits = 512;

// Names that cannot be converted read as "", which no candidate matches.
std::string narrow(std::wstring_view utf16) {
    return Utf16ToUtf8(utf16).value_or(std::string());
}

class OpenKey final : public notification_settings::RegistryKey {
public:
    explicit OpenKey(HKEY key) : key(key) {}
    ~OpenKey() override { RegCloseKey(key); }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    std::optional<std::uint32_t> ReadUint32(std::string_view name) const override {
        std::optional<std::wstring> wideName = Utf8ToUtf16(name);
        if (!wideName) return std::nullopt;
        DWORD value = 0;
        DWORD size = sizeof value;
        // RRF_RT_REG_DWORD: a text or binary "Enabled" is not read as a number.
        LSTATUS rc = RegGetValueW(key, nullptr, wideName->c_str(), RRF_RT_REG_DWORD, nullptr, &value, &size);
        if (rc != ERROR_SUCCESS) return std::nullopt;
        return static_cast<std::uint32_t>(value);
    }

    std::optional<std::vector<std::string>> SubkeyNames() const override {
        std::vector<std::string> names;
        std::vector<wchar_t> buf(kKeyNameUnits);
        for (DWORD index = 0;;) {
            DWORD units = static_cast<DWORD>(buf.size());
            LSTATUS rc = RegEnumKeyExW(key, index, buf.data(), &units, nullptr, nullptr, nullptr, nullptr);
            if (rc == ERROR_NO_MORE_ITEMS) return names;
            if (rc == ERROR_MORE_DATA && buf.size() < 32768) {
                buf.resize(buf.size() * 2);
                continue;
            }
            if (rc != ERROR_SUCCESS) return std::nullopt;
            names.push_back(narrow(std::wstring_view(buf.data(), units)));
            ++index;
        }
    }

private:
    HKEY key;
};

class CurrentUserReader final : public notification_settings::RegistryReader {
public:
    explicit CurrentUserReader(std::wstring base) : base(std::move(base)) {}

    std::unique_ptr<notification_settings::RegistryKey> Open(
        std::string_view path, notification_settings::KeyAccess access) const override {
        // A NUL would cut the name short and open one of its parents instead.
        if (path.find('\0') != std::string_view::npos) return nullptr;
        std::optional<std::wstring> sub = Utf8ToUtf16(path);
        if (!sub) return nullptr;
        std::wstring full = base;
        if (!full.empty() && !sub->empty()) full += L'\\';
        full += *sub;
        const REGSAM rights = access == notification_settings::KeyAccess::QueryValues
                                  ? KEY_QUERY_VALUE
                                  : KEY_ENUMERATE_SUB_KEYS;
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, full.c_str(), 0, rights, &key) != ERROR_SUCCESS) return nullptr;
        return std::make_unique<OpenKey>(key);
    }

private:
    std::wstring base;
};

// Packaged or shell-registered processes have one; older systems lack the call entirely.
std::optional<std::string> currentAumid() {
    HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    if (kernel32 == nullptr) return std::nullopt;
    using GetAumid = LONG(WINAPI*)(UINT32*, PWSTR);
    auto get = reinterpret_cast<GetAumid>(
        reinterpret_cast<void (*)()>(GetProcAddress(kernel32, "GetCurrentApplicationUserModelId")));
    if (get == nullptr) return std::nullopt;
    wchar_t buf[kAumidUnits] = {};
    UINT32 units = kAumidUnits;
    if (get(&units, buf) != ERROR_SUCCESS || units < 1 || units > kAumidUnits) return std::nullopt;
    return narrow(std::wstring_view(buf, wcsnlen(buf, units)));
}

// The quoting CommandLineToArgvW undoes: backslashes doubled only before a quote.
std::wstring quotedArgument(std::wstring_view arg) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        out += c;
        backslashes = 0;
    }
    out.append(backslashes * 2, L'\\');
    out += L'"';
    return out;
}

// The system's own explorer.exe: a bare name would be searched for in this program's
// directory and the current directory first.
Result<std::wstring> explorerPath() {
    wchar_t dir[MAX_PATH];
    const UINT units = GetWindowsDirectoryW(dir, MAX_PATH);
    if (units == 0) return {{}, Error("find the Windows directory: " + Win32ErrorText(GetLastError()))};
    if (units >= MAX_PATH) return {{}, Error("find the Windows directory: the path is too long")};
    return {std::wstring(dir, units) + L"\\explorer.exe", {}};
}

}  // namespace

std::unique_ptr<notification_settings::RegistryReader> NewNotificationSettingsReader(
    std::string_view settingsKey) {
    std::optional<std::wstring> base = Utf8ToUtf16(settingsKey);
    if (!base) return nullptr;
    return std::make_unique<CurrentUserReader>(std::move(*base));
}

notification_settings::Identity CurrentNotificationIdentity(std::string_view appId) {
    notification_settings::Identity self{currentAumid(), std::string(appId), std::nullopt};
    const std::filesystem::path exe = ExecutablePath();
    if (!exe.empty()) self.exePath = narrow(exe.native());
    return self;
}

notification_settings::Prefs ProbeNotificationPrefs(std::string_view settingsKey, std::string_view appId) {
    std::unique_ptr<notification_settings::RegistryReader> reader =
        NewNotificationSettingsReader(settingsKey);
    if (!reader) return notification_settings::Prefs::Unknown();
    return notification_settings::GetPrefs(*reader, CurrentNotificationIdentity(appId));
}

std::string NotificationSettingsLink(std::string_view settingsKey, std::string_view appId) {
    const notification_settings::Identity self = CurrentNotificationIdentity(appId);
    std::unique_ptr<notification_settings::RegistryReader> reader =
        NewNotificationSettingsReader(settingsKey);
    const std::string identity = reader ? notification_settings::bestAppIDForSettings(*reader, self)
                                        : (self.currentAumid ? *self.currentAumid : self.appId);
    return notification_settings::SettingsLink(identity);
}

Error OpenNotificationSettings(std::string_view settingsKey, std::string_view appId) {
    Result<std::wstring> explorer = explorerPath();
    if (!explorer.ok()) return explorer.error;
    std::optional<std::wstring> link = Utf8ToUtf16(NotificationSettingsLink(settingsKey, appId));
    if (!link) return Error("the settings link is not valid UTF-8");

    std::wstring commandLine = quotedArgument(explorer.value) + L" " + quotedArgument(*link);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(explorer.value.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return Error("start explorer.exe: " + Win32ErrorText(GetLastError()));
    }
    // Not waited for: the page lives on its own.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {};
}

}  // namespace vantrel::platform
