// Instant text, as state.toml stores every moment of the day: any input parses or is refused
// without a fault, and what parses is written in a form that reads back as the very same
// moment in the very same zone, whose calendar date can be told.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/time/instant.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vantrel::Instant;
    std::string_view input(reinterpret_cast<const char*>(data), size);

    std::optional<Instant> t = Instant::ParseRfc3339(input);
    if (!t) return 0;
    (void)t->DateText();
    std::string text = t->Rfc3339();
    std::optional<Instant> back = Instant::ParseRfc3339(text);
    if (!back || !back->Equal(*t) || back->OffsetSeconds() != t->OffsetSeconds()) {
        std::fprintf(stderr, "fuzz_instant_text: \"%.*s\" written as \"%s\" does not read back the same\n",
                     static_cast<int>(input.size()), input.data(), text.c_str());
        std::abort();
    }
    return 0;
}
