// Who besides this user may change a folder, read from its access list. Windows only.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace vantrel::platform {

// The first of Everyone, Users and Authenticated Users whom the list lets add, delete or
// rename files in the folder, rename or delete the folder, or change its list or owner, as
// Windows reads the list: in order, a right denied first stays denied, and entries only for
// what the folder will hold (inherit-only) do not count. "every account" when there is no
// list at all (a null DACL: no restriction); nothing when none of them may.
std::optional<std::string> OtherAccountThatMayWrite(const ACL* dacl);

}  // namespace vantrel::platform
