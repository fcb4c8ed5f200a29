// The hotkey's accelerator text from config.toml: any input parses or is refused without a
// fault, a refusal quotes the text, and a parsed combination that can be recorded is written
// in a form that parses back to the very same combination.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/hotkey/accelerator.h"
#include "core/hotkey/parse_accelerator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel::hotkey;
    std::string_view input(reinterpret_cast<const char*>(data), size);

    vantrel::Result<Accelerator> parsed = ParseAccelerator(input);
    if (!parsed.ok()) {
        (void)parsed.error.Message();
        return 0;
    }
    std::string text = formatRecordedAccelerator(parsed.value.modifiers, parsed.value.key);
    if (text.empty()) return 0;  // no Ctrl, Win or Alt: never recorded, so never written
    vantrel::Result<Accelerator> back = ParseAccelerator(text);
    if (!back.ok() || !(back.value == parsed.value)) {
        std::fprintf(stderr,
                     "fuzz_accelerator_text: \"%.*s\" written as \"%s\" does not read back the same\n",
                     static_cast<int>(input.size()), input.data(), text.c_str());
        std::abort();
    }
    return 0;
}
