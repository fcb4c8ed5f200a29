// Who else may write to a folder, read from access lists made in memory: the groups that
// count, the rights that count, and the order in which Windows reads the entries.
#include "platform/win/folder_access.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel::platform {
namespace {

struct Entry {
    bool allow;
    WELL_KNOWN_SID_TYPE group;
    DWORD rights;
    BYTE flags;
};

// An access list holding the entries in their order.
std::vector<BYTE> accessList(const std::vector<Entry>& entries) {
    std::vector<BYTE> storage(1024);
    auto* acl = reinterpret_cast<ACL*>(storage.data());
    EXPECT_TRUE(InitializeAcl(acl, static_cast<DWORD>(storage.size()), ACL_REVISION));
    for (const Entry& e : entries) {
        BYTE sid[SECURITY_MAX_SID_SIZE];
        DWORD size = sizeof sid;
        EXPECT_TRUE(CreateWellKnownSid(e.group, nullptr, sid, &size));
        if (e.allow)
            EXPECT_TRUE(AddAccessAllowedAceEx(acl, ACL_REVISION, e.flags, e.rights, sid));
        else
            EXPECT_TRUE(AddAccessDeniedAceEx(acl, ACL_REVISION, e.flags, e.rights, sid));
    }
    return storage;
}

TEST(FolderAccess, NamesTheOtherAccountThatMayChangeTheFolder) {
    struct Case {
        const char* why;
        std::vector<Entry> entries;
        const char* may;  // null: no other account
    };
    const Case cases[] = {
        {"its owner and the system alone",
         {{true, WinCreatorOwnerSid, GENERIC_ALL, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE},
          {true, WinLocalSystemSid, FILE_ALL_ACCESS, 0},
          {true, WinBuiltinAdministratorsSid, FILE_ALL_ACCESS, 0}},
         nullptr},
        {"Everyone may add files", {{true, WinWorldSid, FILE_ADD_FILE, 0}}, "Everyone"},
        {"Users may add folders", {{true, WinBuiltinUsersSid, FILE_ADD_SUBDIRECTORY, 0}}, "Users"},
        {"Users may write (generic)", {{true, WinBuiltinUsersSid, GENERIC_WRITE, 0}}, "Users"},
        {"Authenticated Users may delete what is in it",
         {{true, WinAuthenticatedUserSid, FILE_DELETE_CHILD, 0}},
         "Authenticated Users"},
        {"Authenticated Users may modify",
         {{true, WinAuthenticatedUserSid, FILE_GENERIC_WRITE | DELETE, 0}},
         "Authenticated Users"},
        {"Everyone may rename or delete the folder", {{true, WinWorldSid, DELETE, 0}}, "Everyone"},
        {"Users may change the list", {{true, WinBuiltinUsersSid, WRITE_DAC, 0}}, "Users"},
        {"Users may read and run",
         {{true, WinBuiltinUsersSid, FILE_GENERIC_READ | FILE_GENERIC_EXECUTE, 0}},
         nullptr},
        {"a right only for what the folder will hold",
         {{true, WinWorldSid, FILE_ADD_FILE, INHERIT_ONLY_ACE | OBJECT_INHERIT_ACE}},
         nullptr},
        {"a right denied before it is given",
         {{false, WinBuiltinUsersSid, FILE_ADD_FILE, 0}, {true, WinBuiltinUsersSid, FILE_ADD_FILE, 0}},
         nullptr},
        {"a right given before it is denied",
         {{true, WinBuiltinUsersSid, FILE_ADD_FILE, 0}, {false, WinBuiltinUsersSid, FILE_ADD_FILE, 0}},
         "Users"},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> acl = accessList(c.entries);
        const std::optional<std::string> who =
            OtherAccountThatMayWrite(reinterpret_cast<const ACL*>(acl.data()));
        EXPECT_EQ(who.value_or("nobody"), c.may == nullptr ? "nobody" : c.may) << c.why;
    }
    EXPECT_EQ(OtherAccountThatMayWrite(nullptr), "every account") << "no list at all restricts nobody";
}

}  // namespace
}  // namespace vantrel::platform
