#include "core/updater/signed_message.h"

namespace vantrel::updater {

std::string SignedMessage(std::string_view platform, std::string_view version, std::uint64_t size,
                          std::string_view sha256Hex, std::string_view url, std::string_view notesSha256Hex) {
    std::string m = "vantrel-update-v2\n";
    m += "platform:";
    m += platform;
    m += "\nversion:";
    m += version;
    m += "\nsize:";
    m += std::to_string(size);
    m += "\nsha256:";
    m += sha256Hex;
    m += "\nurl:";
    m += url;
    m += "\nnotes-sha256:";
    m += notesSha256Hex;
    m += "\n";
    return m;
}

}  // namespace vantrel::updater
