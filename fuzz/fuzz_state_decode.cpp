// state.toml (and the older state.json): any input decodes or is refused without a fault;
// what decodes as state.toml is written as a file that decodes again to the very same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/timer/state_file.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "fuzz_state_decode: %s\n--- encoded ---\n%s\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel::timer;
    std::string_view input(reinterpret_cast<const char*>(data), size);

    (void)DecodeLegacyState(input);

    vantrel::Result<Persisted> decoded = DecodePersisted(input);
    if (!decoded.ok()) return 0;
    std::string text = EncodePersisted(decoded.value);

    vantrel::Result<Persisted> again = DecodePersisted(text);
    if (!again.ok()) fail(("our own file does not decode: " + again.error.Message()).c_str(), text);
    if (EncodePersisted(again.value) != text) fail("encoding is not stable", text);
    return 0;
}
