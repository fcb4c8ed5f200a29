// Preloaded into the program to make it believe the system started shortly before it did:
// CLOCK_BOOTTIME reads as the time since the process started plus VANTREL_BOOTED_AGO
// seconds. The program reckons the boot instant as its wall clock minus that reading, so a
// restart under this preload is a restart after a reboot, whatever the machine's uptime.
// Every other clock reading goes on to the next definition (libfaketime's, or the C library's).
#include <dlfcn.h>
#include <time.h>

#include <cstdlib>

namespace {

using ClockGettime = int (*)(clockid_t, timespec*);

ClockGettime next() {
    static ClockGettime fn = reinterpret_cast<ClockGettime>(dlsym(RTLD_NEXT, "clock_gettime"));
    return fn;
}

long long nanos(const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The real boot-time reading at the first call, and how long before that the fake boot was.
long long startedAt = -1;
long long bootedAgo = 0;

}  // namespace

extern "C" int clock_gettime(clockid_t clock, timespec* out) {
    if (clock != CLOCK_BOOTTIME) return next()(clock, out);
    timespec real{};
    if (int rc = next()(CLOCK_BOOTTIME, &real); rc != 0) return rc;
    if (startedAt < 0) {
        const char* ago = std::getenv("VANTREL_BOOTED_AGO");
        bootedAgo = (ago != nullptr ? std::atoll(ago) : 0) * 1000000000LL;
        startedAt = nanos(real);
    }
    const long long fake = nanos(real) - startedAt + bootedAgo;
    out->tv_sec = static_cast<time_t>(fake / 1000000000LL);
    out->tv_nsec = static_cast<long>(fake % 1000000000LL);
    return 0;
}
