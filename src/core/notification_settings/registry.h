// Read-only view of one registry subtree, as the notification probe needs it. The probe
// lives in core, so it sees the registry only through this interface: the Windows adapter
// supplies the real hive, tests a map.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::notification_settings {

// The one right a key is opened with. A key opened for one right cannot be used for the
// other, as in the real registry.
enum class KeyAccess {
    QueryValues,
    ListSubkeys,
};

// An open key; destroying it closes the key.
class RegistryKey {
public:
    virtual ~RegistryKey() = default;
    // The named REG_DWORD value; nothing when it is missing, of another type or unreadable.
    virtual std::optional<std::uint32_t> ReadUint32(std::string_view name) const = 0;
    // The names of the direct subkeys; nothing when they cannot be listed.
    virtual std::optional<std::vector<std::string>> SubkeyNames() const = 0;
};

class RegistryReader {
public:
    virtual ~RegistryReader() = default;
    // Opens the key at path below the reader's base key ("" is the base key itself). A path
    // may name nested keys, separated by backslashes. Null when the key cannot be opened.
    virtual std::unique_ptr<RegistryKey> Open(std::string_view path, KeyAccess access) const = 0;
};

}  // namespace vantrel::notification_settings
