#include "core/updater/download.h"

#include <fstream>

#include "core/fsio/files.h"
#include "core/updater/signature.h"

namespace vantrel::updater {

Error DownloadVerified(Feed& feed, const CheckContext& ctx, const Manifest& manifest,
                       const std::filesystem::path& staged, const DownloadProgress& progress) {
    Error e = [&]() -> Error {
        std::ofstream out(staged, std::ios::binary | std::ios::trunc);
        if (!out) return Error("update download: cannot write " + fsio::PathText(staged));
        Sha256 hash;
        std::uint64_t received = 0;
        Error fetched = feed.Open(
            ctx, manifest.url,
            [&](std::string_view bytes) -> Error {
                // Never more than was signed: a server that sends on is cut off here.
                if (bytes.size() > manifest.size - received)
                    return Error("update download: larger than the signed release");
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                if (!out) return Error("update download: cannot write " + fsio::PathText(staged));
                hash.Update(bytes.data(), bytes.size());
                received += bytes.size();
                return {};
            },
            progress);
        if (fetched) return fetched;
        if (Error end = ctx.Err()) return end;
        out.flush();
        out.close();
        if (!out) return Error("update download: cannot write " + fsio::PathText(staged));
        return VerifyDownload(manifest, received, hash.HexDigest());
    }();
    if (e) {
        std::error_code ignored;  // a file that was never made is already gone
        std::filesystem::remove(staged, ignored);
    }
    return e;
}

}  // namespace vantrel::updater
