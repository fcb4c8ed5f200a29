// config.toml round trip: whatever the file holds, the normalised settings written back
// read as the same settings, and reading our own file asks for no rewrite.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/config/config_file.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "fuzz_config_decode: %s\n--- encoded ---\n%s\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel::config;
    std::string_view input(reinterpret_cast<const char*>(data), size);

    Config cfg = Decode(input);
    Finalize(cfg);
    std::string text = Encode(cfg);

    Config again = Decode(text);
    if (!(again == cfg)) fail("decoding the encoded file gives other settings", text);
    if (Finalize(again)) fail("the encoded file is not already normalised", text);
    if (Encode(again) != text) fail("encoding is not stable", text);
    return 0;
}
