#include "core/config/duration_text.h"

#include <cstdint>
#include <limits>

namespace vantrel::config {
namespace {

// Digits of v with a decimal point placed `prec` digits from the right, trailing zeros
// (and a bare point) dropped: (1500, 3) -> "1.5", (2000, 3) -> "2".
std::string fixedPoint(std::uint64_t v, int prec) {
    std::string frac;
    bool significant = false;
    for (int i = 0; i < prec; ++i) {
        char digit = static_cast<char>('0' + v % 10);
        v /= 10;
        if (digit != '0' || significant) {
            significant = true;
            frac.insert(frac.begin(), digit);
        }
    }
    std::string out = std::to_string(v);
    if (!frac.empty()) out += "." + frac;
    return out;
}

struct Unit {
    std::string_view name;
    std::uint64_t nanos;
};

constexpr Unit kUnits[] = {
    {"ns", 1},
    {"us", 1'000},
    {"\xC2\xB5s", 1'000},  // micro sign U+00B5
    {"\xCE\xBCs", 1'000},  // Greek small letter mu U+03BC
    {"ms", 1'000'000},
    {"s", 1'000'000'000},
    {"m", 60'000'000'000},
    {"h", 3'600'000'000'000},
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string FormatDuration(Duration d) {
    std::int64_t n = d.count();
    bool negative = n < 0;
    // Unsigned magnitude, so that the most negative value has one too.
    std::uint64_t u = negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::string out;
    if (u == 0) return "0s";
    if (u < 1'000'000'000) {
        if (u < 1'000) {
            out = std::to_string(u) + "ns";
        } else if (u < 1'000'000) {
            out = fixedPoint(u, 3) + "\xC2\xB5s";
        } else {
            out = fixedPoint(u, 6) + "ms";
        }
    } else {
        std::uint64_t secondsPart = u % 60'000'000'000;
        std::uint64_t minutes = u / 60'000'000'000;
        out = fixedPoint(secondsPart, 9) + "s";
        if (minutes > 0) {
            out = std::to_string(minutes % 60) + "m" + out;
            if (minutes >= 60) out = std::to_string(minutes / 60) + "h" + out;
        }
    }
    return negative ? "-" + out : out;
}

std::optional<Duration> ParseDuration(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s == "0") return Duration::zero();
    if (s.empty()) return std::nullopt;

    // Summed as unsigned so that the magnitude of the most negative value still fits.
    constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
    std::uint64_t total = 0;
    while (!s.empty()) {
        std::uint64_t whole = 0;
        bool wholeDigits = false, overflow = false;
        while (!s.empty() && isDigit(s.front())) {
            wholeDigits = true;
            std::uint64_t digit = static_cast<std::uint64_t>(s.front() - '0');
            if (whole > (kLimit - digit) / 10)
                overflow = true;
            else
                whole = whole * 10 + digit;
            s.remove_prefix(1);
        }
        if (overflow) return std::nullopt;

        std::uint64_t frac = 0, fracScale = 1;
        bool fracDigits = false;
        if (!s.empty() && s.front() == '.') {
            s.remove_prefix(1);
            while (!s.empty() && isDigit(s.front())) {
                fracDigits = true;
                // Digits beyond what 64 bits can scale carry no nanoseconds; they are read and ignored.
                if (fracScale <= std::numeric_limits<std::uint64_t>::max() / 10 / 10) {
                    frac = frac * 10 + static_cast<std::uint64_t>(s.front() - '0');
                    fracScale *= 10;
                }
                s.remove_prefix(1);
            }
        }
        if (!wholeDigits && !fracDigits) return std::nullopt;

        const Unit* unit = nullptr;
        for (const Unit& u : kUnits) {
            // Longest match first matters only for "m" vs "ms"; "ms" is listed before "m".
            if (s.substr(0, u.name.size()) == u.name &&
                (unit == nullptr || u.name.size() > unit->name.size())) {
                unit = &u;
            }
        }
        if (unit == nullptr) return std::nullopt;
        s.remove_prefix(unit->name.size());

        if (whole > kLimit / unit->nanos) return std::nullopt;
        std::uint64_t value = whole * unit->nanos;
        if (frac > 0) {
            // frac/fracScale of a unit, computed without overflow: fracScale is at most 10^18.
            long double part = static_cast<long double>(frac) * static_cast<long double>(unit->nanos) /
                               static_cast<long double>(fracScale);
            value += static_cast<std::uint64_t>(part);
            if (value > kLimit) return std::nullopt;
        }
        if (value > kLimit - total) return std::nullopt;
        total += value;
    }
    if (!negative && total == kLimit) return std::nullopt;
    std::int64_t n = negative ? static_cast<std::int64_t>(0 - total) : static_cast<std::int64_t>(total);
    return Duration(n);
}

}  // namespace vantrel::config
