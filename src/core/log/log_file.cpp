#include "core/log/log_file.h"

#include <fstream>
#include <system_error>

#include "core/fsio/files.h"

namespace vantrel::log {

namespace fs = std::filesystem;

Error LogFile::rotate() {
    fs::path older = path;
    older += ".1";
    std::error_code ec;
    // Removed first: a rename onto an existing file is refused by some systems.
    fs::remove(older, ec);
    if (ec) return Error("remove " + fsio::PathText(older) + ": " + ec.message());
    fs::rename(path, older, ec);
    if (ec) return Error("rename " + fsio::PathText(path) + ": " + ec.message());
    return {};
}

Error LogFile::Append(std::string_view line) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    // A line longer than the limit still gets a file of its own rather than being lost.
    if (!ec && size > 0 && size + line.size() + 1 > limit) {
        if (Error e = rotate()) return e;
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return Error("open " + fsio::PathText(path) + ": cannot open file");
    out << line << '\n';
    out.close();
    if (!out) return Error("write " + fsio::PathText(path) + ": write failed");
    return {};
}

}  // namespace vantrel::log
