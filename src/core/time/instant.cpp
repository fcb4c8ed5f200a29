#include "core/time/instant.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <limits>

namespace vantrel {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

// Floor division, so that instants before the epoch land on the right second.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

struct Civil {
    std::chrono::year_month_day date;
    int hour, minute, second;
    std::int64_t nanos;
};

Civil civilOf(const Instant& t) {
    std::int64_t local = floorDiv(t.UtcNanos(), kNanosPerSecond) + t.OffsetSeconds();
    std::int64_t nanos = t.UtcNanos() - floorDiv(t.UtcNanos(), kNanosPerSecond) * kNanosPerSecond;
    std::int64_t day = floorDiv(local, 86400);
    std::int64_t secOfDay = local - day * 86400;
    return Civil{std::chrono::year_month_day{sys_days{days{day}}}, static_cast<int>(secOfDay / 3600),
                 static_cast<int>(secOfDay / 60 % 60), static_cast<int>(secOfDay % 60), nanos};
}

bool readDigits(std::string_view& s, std::size_t n, int& out) {
    if (s.size() < n) return false;
    int v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        char c = s[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    s.remove_prefix(n);
    return true;
}

bool expect(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

}  // namespace

Instant Instant::FromUtc(std::int64_t utcNs, std::int32_t offsetSeconds) {
    return Instant(utcNs, offsetSeconds);
}

Instant Instant::Local(std::int64_t utcNs) {
    return Instant(utcNs, LocalOffsetAt(floorDiv(utcNs, kNanosPerSecond)));
}

Instant Instant::operator+(Duration d) const {
    Instant r = *this;
    r.utcNs += d.count();
    return r;
}

std::chrono::year_month_day Instant::Date() const {
    return civilOf(*this).date;
}

std::string Instant::DateText() const {
    Civil c = civilOf(*this);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(c.date.year()),
                  static_cast<unsigned>(c.date.month()), static_cast<unsigned>(c.date.day()));
    return buf;
}

std::string Instant::Rfc3339() const {
    Civil c = civilOf(*this);
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(c.date.year()),
                          static_cast<unsigned>(c.date.month()), static_cast<unsigned>(c.date.day()), c.hour,
                          c.minute, c.second);
    std::string out(buf, static_cast<std::size_t>(n));
    if (c.nanos != 0) {
        std::snprintf(buf, sizeof buf, "%09lld", static_cast<long long>(c.nanos));
        std::string frac(buf);
        while (!frac.empty() && frac.back() == '0')
            frac.pop_back();
        out += '.';
        out += frac;
    }
    if (offsetSeconds == 0) {
        out += 'Z';
    } else {
        int off = offsetSeconds / 60;
        char sign = off < 0 ? '-' : '+';
        if (off < 0) off = -off;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, off / 60, off % 60);
        out += buf;
    }
    return out;
}

std::optional<Instant> Instant::ParseRfc3339(std::string_view s) {
    int y, mo, d, h, mi, sec;
    if (!readDigits(s, 4, y) || !expect(s, '-') || !readDigits(s, 2, mo) || !expect(s, '-') ||
        !readDigits(s, 2, d) || !expect(s, 'T') || !readDigits(s, 2, h) || !expect(s, ':') ||
        !readDigits(s, 2, mi) || !expect(s, ':') || !readDigits(s, 2, sec)) {
        return std::nullopt;
    }
    std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                     std::chrono::day{static_cast<unsigned>(d)}};
    if (!date.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;

    std::int64_t nanos = 0;
    if (!s.empty() && s.front() == '.') {
        s.remove_prefix(1);
        std::size_t digits = 0;
        std::int64_t scale = 100'000'000;
        while (!s.empty() && s.front() >= '0' && s.front() <= '9') {
            if (digits < 9) nanos += (s.front() - '0') * scale;  // digits past nanoseconds are dropped
            scale /= 10;
            ++digits;
            s.remove_prefix(1);
        }
        if (digits == 0) return std::nullopt;
    }

    std::int32_t offset = 0;
    if (expect(s, 'Z')) {
        offset = 0;
    } else if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        bool negative = s.front() == '-';
        s.remove_prefix(1);
        int oh, om;
        if (!readDigits(s, 2, oh) || !expect(s, ':') || !readDigits(s, 2, om) || oh > 23 || om > 59) {
            return std::nullopt;
        }
        offset = (oh * 3600 + om * 60) * (negative ? -1 : 1);
    } else {
        return std::nullopt;
    }
    if (!s.empty()) return std::nullopt;

    std::int64_t dayNumber = sys_days{date}.time_since_epoch().count();
    std::int64_t localSeconds = dayNumber * 86400 + h * 3600 + mi * 60 + sec;
    std::int64_t utcSeconds = localSeconds - offset;
    // Nanoseconds since 1970 reach only from 1677 to 2262. A year is kept free at each end, so
    // that a moment read plus any span the program adds to it (a day at most) still fits.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / kNanosPerSecond - 366 * 86400;
    if (utcSeconds > kLimit || utcSeconds < -kLimit) return std::nullopt;
    return Instant(utcSeconds * kNanosPerSecond + nanos, offset);
}

std::int32_t LocalOffsetAt(std::int64_t utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
#ifdef _WIN32
    if (_localtime64_s(&tm, &t) != 0) return 0;
    return static_cast<std::int32_t>(_mkgmtime64(&tm) - t);
#else
    if (localtime_r(&t, &tm) == nullptr) return 0;
    return static_cast<std::int32_t>(tm.tm_gmtoff);
#endif
}

}  // namespace vantrel
