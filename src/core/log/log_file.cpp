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
    bool fresh = static_cast<bool>(ec);  // no file yet
    // A line longer than the limit still gets a file of its own rather than being lost.
    if (!ec && size > 0 && size + line.size() + 1 > limit) {
        if (Error e = rotate()) return e;
        fresh = true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return Error("open " + fsio::PathText(path) + ": cannot open file");
    // The log tells when the program ran and what failed: a file it starts is the user's
    // alone, whatever the umask. (Windows knows only a read-only flag, which this leaves.)
    Error tightened;
    if (fresh) {
        fs::permissions(path, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove, ec);
        if (ec) tightened = Error("chmod " + fsio::PathText(path) + ": " + ec.message());
    }
    out << line << '\n';
    out.close();
    if (!out) return Error("write " + fsio::PathText(path) + ": write failed");
    return tightened;
}

}  // namespace vantrel::log
