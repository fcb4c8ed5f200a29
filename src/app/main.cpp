// Process entry: no arguments are read; exit code 0 on a normal quit (also for a second
// copy that handed over to the running one), 1 when start-up fails. The one exception is the
// Windows update's supervising copy, which an update starts with a switch of its own.
#include <cstdio>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

#include "app/run.h"
#ifdef _WIN32
#include "app/update_supervisor.h"
#endif
#include "core/debug/debug.h"
#include "core/log/log.h"

int main(int argc, char** argv) {
#ifdef _WIN32
    if (std::optional<int> code = vantrel::app::SuperviseUpdateIfAsked()) return *code;
#endif
    if (vantrel::debug::Enabled()) {
        std::fprintf(stderr, "vantrel: main pid=%d debug=1\n", static_cast<int>(getpid()));
    }
    vantrel::Error err = vantrel::app::Run(argc, argv);
    if (err) {
        vantrel::log::Write(err.Message());
        return 1;
    }
    return 0;
}
