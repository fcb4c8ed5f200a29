#include "platform/win/folder_access.h"

namespace vantrel::platform {
namespace {

constexpr ACCESS_MASK kFolderWriteRights = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD |
                                           DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

struct Group {
    WELL_KNOWN_SID_TYPE type;
    const char* name;
};
constexpr Group kOtherAccounts[] = {
    {WinWorldSid, "Everyone"},
    {WinBuiltinUsersSid, "Users"},
    {WinAuthenticatedUserSid, "Authenticated Users"},
};

ACCESS_MASK grantedTo(const ACL* acl, PSID sid) {
    ACCESS_MASK allowed = 0, denied = 0;
    for (DWORD i = 0; i < acl->AceCount; ++i) {
        void* entry = nullptr;
        if (!GetAce(const_cast<ACL*>(acl), i, &entry)) continue;
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        if ((header->AceFlags & INHERIT_ONLY_ACE) != 0) continue;
        if (header->AceType == ACCESS_ALLOWED_ACE_TYPE) {
            const auto* ace = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
            if (EqualSid(const_cast<DWORD*>(&ace->SidStart), sid)) allowed |= ace->Mask & ~denied;
        } else if (header->AceType == ACCESS_DENIED_ACE_TYPE) {
            const auto* ace = static_cast<const ACCESS_DENIED_ACE*>(entry);
            if (EqualSid(const_cast<DWORD*>(&ace->SidStart), sid)) denied |= ace->Mask;
        }
    }
    return allowed;
}

}  // namespace

std::optional<std::string> OtherAccountThatMayWrite(const ACL* dacl) {
    if (dacl == nullptr) return "every account";
    for (const Group& group : kOtherAccounts) {
        BYTE sid[SECURITY_MAX_SID_SIZE];
        DWORD size = sizeof sid;
        // A group the system cannot name cannot be told apart: counted as one that may write.
        if (!CreateWellKnownSid(group.type, nullptr, sid, &size)) return group.name;
        if ((grantedTo(dacl, sid) & kFolderWriteRights) != 0) return group.name;
    }
    return std::nullopt;
}

}  // namespace vantrel::platform
