#include "core/updater/version.h"

#include <algorithm>

namespace vantrel::updater {

std::optional<std::vector<std::uint32_t>> ParseVersion(std::string_view text) {
    constexpr std::size_t kMaxParts = 4;
    constexpr std::size_t kMaxDigits = 9;  // fits a uint32 without overflow checks
    std::vector<std::uint32_t> parts;
    std::size_t i = 0;
    while (true) {
        std::size_t start = i;
        std::uint32_t value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
            ++i;
        }
        std::size_t digits = i - start;
        if (digits == 0 || digits > kMaxDigits) return std::nullopt;
        // "01" would compare equal to "1" while reading differently: refused.
        if (digits > 1 && text[start] == '0') return std::nullopt;
        parts.push_back(value);
        if (parts.size() > kMaxParts) return std::nullopt;
        if (i == text.size()) return parts;
        if (text[i] != '.') return std::nullopt;
        ++i;
    }
}

int CompareVersions(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t x = i < a.size() ? a[i] : 0;
        const std::uint32_t y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool IsNewer(std::string_view offered, std::string_view running) {
    const auto a = ParseVersion(offered);
    const auto b = ParseVersion(running);
    return a && b && CompareVersions(*a, *b) > 0;
}

}  // namespace vantrel::updater
