// Ends this process at once with an exit code: no destructors, no atexit handlers, and on
// Windows no library shutdown either, any of which could be what keeps a quit from ending.
#pragma once

namespace vantrel::platform {

[[noreturn]] void EndProcessNow(int code);

}  // namespace vantrel::platform
