#include <fstream>
#include <iterator>
#include <system_error>

#include "core/fsio/files.h"

namespace vantrel::fsio {

namespace fs = std::filesystem;

std::string PathText(const fs::path& path) {
    std::u8string u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
}

ReadResult ReadFile(const fs::path& path) {
    ReadResult r;
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) {
        r.notFound = true;
        r.error = Error("open " + PathText(path) + ": no such file or directory");
        return r;
    }
    if (ec) {
        r.error = Error("open " + PathText(path) + ": " + ec.message());
        return r;
    }
    // A stream opens a directory without complaint and then reads nothing.
    if (st.type() == fs::file_type::directory) {
        r.error = Error("read " + PathText(path) + ": is a directory");
        return r;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.error = Error("open " + PathText(path) + ": cannot open file");
        return r;
    }
    r.content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        r.content.clear();
        r.error = Error("read " + PathText(path) + ": read failed");
    }
    return r;
}

Error CreateDirs(const fs::path& dir) {
    fs::path partial;
    for (const fs::path& part : dir) {
        partial /= part;
        // The drive ("C:") and the root exist; only the folders below them are created.
        if (!partial.has_relative_path()) continue;
        std::error_code ec;
        if (fs::is_directory(partial, ec)) continue;
        bool created = fs::create_directory(partial, ec);
        if (ec) return Error("mkdir " + PathText(partial) + ": " + ec.message());
#ifndef _WIN32
        if (created) fs::permissions(partial, fs::perms(0755), ec);
#else
        (void)created;
#endif
    }
    return {};
}

}  // namespace vantrel::fsio
