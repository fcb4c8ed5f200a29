// A registry key's values kept in memory and written back as they were (the update puts the
// program's Apps & features entry back with the previous program). Windows only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/error.h"

namespace vantrel::platform {

class RegistryKeySnapshot {
public:
    // The values of root\path now; a key that is not there is remembered as absent. Its
    // subkeys are not kept.
    static RegistryKeySnapshot Take(HKEY root, std::wstring path);

    // Puts the key back as it was: the same values and nothing else, or no key when it was
    // absent. A snapshot that could not be read changes nothing and says why.
    [[nodiscard]] Error Restore() const;

private:
    struct Value {
        std::wstring name;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
    };
    HKEY root = nullptr;
    std::wstring path;
    bool existed = false;
    std::vector<Value> values;
    Error readError;
};

}  // namespace vantrel::platform
