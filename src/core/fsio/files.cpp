#include "core/fsio/files.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace vantrel::fsio {

namespace fs = std::filesystem;

std::string PathText(const fs::path& path) {
    std::u8string u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
}

Result<std::string> ReadFile(const fs::path& path) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) {
        return {{}, Error("open " + PathText(path) + ": no such file or directory", ErrorCode::NotFound)};
    }
    if (ec) return {{}, Error("open " + PathText(path) + ": " + ec.message())};
    // A stream opens a directory without complaint and then reads nothing.
    if (st.type() == fs::file_type::directory)
        return {{}, Error("read " + PathText(path) + ": is a directory")};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, Error("open " + PathText(path) + ": cannot open file")};
    std::string content(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return {{}, Error("read " + PathText(path) + ": read failed")};
    return {std::move(content), {}};
}

}  // namespace vantrel::fsio
