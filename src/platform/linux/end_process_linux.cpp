#include <unistd.h>

#include "platform/end_process.h"

namespace vantrel::platform {

void EndProcessNow(int code) {
    _exit(code);
}

}  // namespace vantrel::platform
