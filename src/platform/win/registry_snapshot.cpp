#include "platform/win/registry_snapshot.h"

#include "platform/win/utf16.h"
#include "platform/win/win32_error.h"

namespace vantrel::platform {
namespace {

Error regError(const std::string& what, const std::wstring& path, LSTATUS code) {
    return Error(what + " " + Utf16ToUtf8(path).value_or("?") + ": " +
                 Win32ErrorText(static_cast<DWORD>(code)));
}

}  // namespace

RegistryKeySnapshot RegistryKeySnapshot::Take(HKEY root, std::wstring path) {
    RegistryKeySnapshot s;
    s.root = root;
    s.path = std::move(path);
    HKEY key = nullptr;
    const LSTATUS opened = RegOpenKeyExW(root, s.path.c_str(), 0, KEY_READ, &key);
    if (opened == ERROR_FILE_NOT_FOUND) return s;
    if (opened != ERROR_SUCCESS) {
        s.readError = regError("read", s.path, opened);
        return s;
    }
    s.existed = true;
    DWORD count = 0, longestName = 0, longestData = 0;
    LSTATUS r = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                                 &longestName, &longestData, nullptr, nullptr);
    for (DWORD i = 0; r == ERROR_SUCCESS && i < count; ++i) {
        Value v;
        std::vector<wchar_t> name(longestName + 1);
        DWORD nameLength = static_cast<DWORD>(name.size());
        v.data.resize(longestData);
        DWORD dataLength = static_cast<DWORD>(v.data.size());
        r = RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &v.type, v.data.data(), &dataLength);
        if (r != ERROR_SUCCESS) break;
        v.name.assign(name.data(), nameLength);
        v.data.resize(dataLength);
        s.values.push_back(std::move(v));
    }
    if (r != ERROR_SUCCESS) s.readError = regError("read", s.path, r);
    RegCloseKey(key);
    return s;
}

Error RegistryKeySnapshot::Restore() const {
    if (readError) return readError;
    const LSTATUS removed = RegDeleteTreeW(root, path.c_str());
    if (removed != ERROR_SUCCESS && removed != ERROR_FILE_NOT_FOUND) return regError("remove", path, removed);
    if (!existed) return {};
    HKEY key = nullptr;
    const LSTATUS made =
        RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (made != ERROR_SUCCESS) return regError("make", path, made);
    Error e;
    for (const Value& v : values) {
        const LSTATUS set =
            RegSetValueExW(key, v.name.c_str(), 0, v.type, v.data.data(), static_cast<DWORD>(v.data.size()));
        if (set != ERROR_SUCCESS) {
            e = regError("write", path + L"\\" + v.name, set);
            break;
        }
    }
    RegCloseKey(key);
    return e;
}

}  // namespace vantrel::platform
