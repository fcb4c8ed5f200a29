// Duration text: any input parses or is refused without a fault, and what parses is
// written in a form that reads back as the very same number of nanoseconds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/config/duration_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel::config;
    std::string_view input(reinterpret_cast<const char*>(data), size);

    std::optional<vantrel::Duration> d = ParseDuration(input);
    if (!d) return 0;
    std::string text = FormatDuration(*d);
    std::optional<vantrel::Duration> back = ParseDuration(text);
    if (!back || *back != *d) {
        std::fprintf(stderr, "fuzz_duration_text: %lld ns written as \"%s\" reads back as %s%lld\n",
                     static_cast<long long>(d->count()), text.c_str(), back ? "" : "nothing, ",
                     back ? static_cast<long long>(back->count()) : 0LL);
        std::abort();
    }
    return 0;
}
