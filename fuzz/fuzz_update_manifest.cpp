// Update manifests come from the network: any input parses or is refused without a fault,
// what parses holds only the forms the updater relies on, and no signature made by nobody
// verifies.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/updater/manifest.h"
#include "core/updater/signature.h"
#include "core/updater/version.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel::updater;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    vantrel::Result<Manifest> m = ParseManifest(input);
    if (!m.ok()) return 0;
    const bool formOk = ParseVersion(m.value.version).has_value() && m.value.sha256.size() == 64 &&
                        m.value.size > 0 && m.value.size <= kMaxDownloadBytes && !m.value.url.empty() &&
                        m.value.url.find_first_of("\r\n") == std::string::npos;
    if (!formOk) {
        std::fprintf(stderr, "fuzz_update_manifest: a malformed manifest was accepted\n");
        std::abort();
    }
    // A key of zeros is no one's key: nothing may verify against it.
    const PublicKey nobody{};
    if (!VerifyManifest(m.value, "windows-amd64", nobody)) {
        std::fprintf(stderr, "fuzz_update_manifest: a signature verified against an all-zero key\n");
        std::abort();
    }
    return 0;
}
