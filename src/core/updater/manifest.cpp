#include "core/updater/manifest.h"

#include <nlohmann/json.hpp>

#include "core/text/untrusted_text.h"
#include "core/updater/version.h"

namespace vantrel::updater {
namespace {

Error bad(const std::string& what) {
    return Error("update manifest: " + what);
}

bool isHex(const std::string& s) {
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

// A line break would let the URL pose as another line of the signed message.
bool hasControl(const std::string& s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    }
    return false;
}

std::string lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

}  // namespace

Result<Manifest> ParseManifest(std::string_view json) {
    if (json.size() > kMaxManifestBytes)
        return {{}, bad("larger than " + std::to_string(kMaxManifestBytes) + " bytes")};
    nlohmann::json j = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return {{}, bad("not valid JSON")};
    if (!j.is_object()) return {{}, bad("not a JSON object")};

    auto field = [&](const char* key, std::string& out, bool required) -> Error {
        auto it = j.find(key);
        if (it == j.end()) return required ? bad(std::string("no \"") + key + "\"") : Error();
        if (!it->is_string()) return bad(std::string("\"") + key + "\" is not a string");
        out = it->get<std::string>();
        if (required && out.empty()) return bad(std::string("\"") + key + "\" is empty");
        return {};
    };

    Manifest m;
    for (auto [key, out, required] :
         {std::tuple{"version", &m.version, true}, std::tuple{"url", &m.url, true},
          std::tuple{"sha256", &m.sha256, true}, std::tuple{"signature-v2", &m.signature, true},
          std::tuple{"notes", &m.notes, false}}) {
        if (Error e = field(key, *out, required)) return {{}, e};
    }
    // The version is not verified yet: it reaches the message only escaped and cut short.
    if (!ParseVersion(m.version))
        return {{}, bad("\"version\" is not a version: " + text::QuoteUntrusted(m.version))};
    if (hasControl(m.url)) return {{}, bad("\"url\" holds a control character")};
    if (m.sha256.size() != 64 || !isHex(m.sha256)) return {{}, bad("\"sha256\" is not 64 hex digits")};
    m.sha256 = lower(m.sha256);

    auto size = j.find("size");
    if (size == j.end()) return {{}, bad("no \"size\"")};
    if (!size->is_number_unsigned()) return {{}, bad("\"size\" is not a whole number of bytes")};
    m.size = size->get<std::uint64_t>();
    if (m.size == 0 || m.size > kMaxDownloadBytes) return {{}, bad("\"size\" is out of range")};
    return {std::move(m), {}};
}

std::string ManifestFileName(std::string_view platform) {
    return "update-" + std::string(platform) + ".json";
}

std::string_view CurrentPlatform() {
#ifdef _WIN32
    return "windows-amd64";
#else
    return "linux-amd64";
#endif
}

}  // namespace vantrel::updater
