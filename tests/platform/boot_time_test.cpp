#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
#include <fstream>
#endif

#include "core/time/clock.h"
#include "platform/boot_time.h"

namespace vantrel::platform {
namespace {

using namespace std::chrono_literals;

// A wall clock that stands still wherever the test puts it.
class FixedClock final : public Clock {
public:
    explicit FixedClock(Instant now) : now_(now) {}
    Instant Now() const override { return now_; }
    Duration Monotonic() const override { return 0ns; }

private:
    Instant now_;
};

constexpr std::int64_t kSecond = 1'000'000'000;

// 2024-03-01T12:00:00Z, shown at UTC+8.
Instant fixedNow() {
    return Instant::FromUtc(1'709'294'400 * kSecond, 8 * 3600);
}

TEST(BootTime, FollowsTheInjectedClockAndKeepsItsZone) {
    FixedClock early(fixedNow());
    FixedClock later(fixedNow() + 24h);

    Result<Instant> a = BootTime(early);
    Result<Instant> b = BootTime(later);
    ASSERT_TRUE(a.ok()) << a.error.Message();
    ASSERT_TRUE(b.ok()) << b.error.Message();

    EXPECT_FALSE(a.value.IsZero());
    EXPECT_TRUE(a.value.Before(early.Now()));
    EXPECT_EQ(a.value.OffsetSeconds(), 8 * 3600);
    // The system's up time grows a little between the two reads, never by a day: a boot
    // time taken from the system's own clock instead of the injected one would not move.
    Duration moved = b.value - a.value;
    EXPECT_LE(moved, 24h);
    EXPECT_GT(moved, 23h);
}

#ifdef _WIN32

Instant fromFileTime(const FILETIME& ft) {
    // FILETIME counts 100 ns steps since 1601-01-01; the Unix epoch is 11644473600 s later.
    std::int64_t ticks = (static_cast<std::int64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return Instant::FromUtc((ticks - 116'444'736'000'000'000) * 100, 0);
}

TEST(BootTime, LiesBetweenWindows10ReleaseAndThisProcessStart) {
    FILETIME created{}, exited{}, kernel{}, user{};
    ASSERT_TRUE(GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user));
    Instant processStart = fromFileTime(created);

    SystemClock clock;
    Result<Instant> boot = BootTime(clock);
    ASSERT_TRUE(boot.ok()) << boot.error.Message();
    // No supported system started before 2015-07-29, when Windows 10 came out; and the
    // system was up before this process was created (a second of slack for clock rounding).
    EXPECT_TRUE(boot.value.After(Instant::FromUtc(1'438'128'000 * kSecond, 0)));
    EXPECT_TRUE(boot.value.Before(processStart + 1s));
    EXPECT_TRUE(boot.value.Before(clock.Now()));
}

#else

TEST(BootTime, AgreesWithProcUptime) {
    std::ifstream uptimeFile("/proc/uptime");
    double uptimeSeconds = 0;
    ASSERT_TRUE(uptimeFile >> uptimeSeconds) << "cannot read /proc/uptime";
    SystemClock clock;
    Instant fromProc =
        clock.Now() - std::chrono::duration_cast<Duration>(std::chrono::duration<double>(uptimeSeconds));

    Result<Instant> boot = BootTime(clock);
    ASSERT_TRUE(boot.ok()) << boot.error.Message();
    // /proc/uptime counts sleep too and is printed to 10 ms; both reads happen within a
    // moment of each other, so two seconds is a generous sanity bound.
    EXPECT_TRUE(boot.value.Before(clock.Now()));
    Duration gap = boot.value - fromProc;
    EXPECT_LT(gap, 2s);
    EXPECT_GT(gap, -2s);
}

#endif

}  // namespace
}  // namespace vantrel::platform
