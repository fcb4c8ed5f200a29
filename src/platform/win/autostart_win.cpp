// The per-user Run key: Windows starts every program listed there at logon.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/autostart.h"
#include "platform/win/win32_error.h"

namespace vantrel::platform {
namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kValueName = L"Vantrel";

Error win32Error(const char* what, LSTATUS code) {
    return Error(std::string(what) + ": " + Win32ErrorText(static_cast<unsigned long>(code)));
}

class RunKeyAutoStart final : public session::AutoStart {
public:
    bool Enabled() override {
        DWORD size = 0;
        LSTATUS rc =
            RegGetValueW(HKEY_CURRENT_USER, kRunKey, kValueName, RRF_RT_REG_SZ, nullptr, nullptr, &size);
        return rc == ERROR_SUCCESS && size > sizeof(wchar_t);
    }

    Error Install() override {
        std::filesystem::path exe = ExecutablePath();
        if (exe.empty()) return Error("cannot find the running program's path");
        // Quoted, so a path with blanks is not split into a program and arguments.
        std::wstring command = L"\"" + exe.wstring() + L"\"";
        HKEY key = nullptr;
        LSTATUS rc =
            RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
        if (rc != ERROR_SUCCESS) return win32Error("open the Run key", rc);
        rc = RegSetValueExW(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                            static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
        if (rc != ERROR_SUCCESS) return win32Error("write the Run value", rc);
        return {};
    }

    Error Uninstall() override {
        HKEY key = nullptr;
        LSTATUS rc = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key);
        if (rc == ERROR_FILE_NOT_FOUND) return {};
        if (rc != ERROR_SUCCESS) return win32Error("open the Run key", rc);
        rc = RegDeleteValueW(key, kValueName);
        RegCloseKey(key);
        if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) return win32Error("delete the Run value", rc);
        return {};
    }
};

}  // namespace

std::filesystem::path ExecutablePath() {
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return {};
        if (n < buf.size()) return std::filesystem::path(std::wstring(buf.data(), n));
        buf.resize(buf.size() * 2);  // truncated: try a larger buffer
        if (buf.size() > 32768) return {};
    }
}

std::unique_ptr<session::AutoStart> NewAutoStart() {
    return std::make_unique<RunKeyAutoStart>();
}

}  // namespace vantrel::platform
