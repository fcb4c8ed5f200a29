// Process entry: no arguments are read; exit code 0 on a normal quit (also for a second
// copy that handed over to the running one), 1 when start-up fails.
#include <cstdio>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

#include "app/run.h"
#include "core/debug/debug.h"
#include "core/log/log.h"

int main(int argc, char** argv) {
    if (vantrel::debug::Enabled()) {
        std::fprintf(stderr, "vantrel: main pid=%d bundle=%s debug=1\n", static_cast<int>(getpid()), "no");
    }
    vantrel::Error err = vantrel::app::Run(argc, argv);
    if (err) {
        vantrel::log::Write(err.Message());
        return 1;
    }
    return 0;
}
