#include "core/updater/download.h"

#include "core/updater/signature.h"

namespace vantrel::updater {

Error VerifyStaged(StagingFile& staged, const Manifest& manifest) {
    Sha256 hash;
    std::uint64_t size = 0;
    if (Error e = staged.ReadBack([&](std::string_view piece) {
            hash.Update(piece.data(), piece.size());
            size += piece.size();
        })) {
        return e;
    }
    return VerifyDownload(manifest, size, hash.HexDigest());
}

Error DownloadVerified(Feed& feed, const CheckContext& ctx, const Manifest& manifest, StagingFile& staged,
                       const DownloadProgress& progress) {
    Error e = [&]() -> Error {
        std::uint64_t received = 0;
        Error fetched = feed.Open(
            ctx, manifest.url,
            [&](std::string_view bytes) -> Error {
                // Never more than was signed: a server that sends on is cut off here.
                if (bytes.size() > manifest.size - received)
                    return Error("update download: larger than the signed release");
                if (Error w = staged.Write(bytes)) return w;
                received += bytes.size();
                return {};
            },
            progress);
        if (fetched) return fetched;
        if (Error end = ctx.Err()) return end;
        if (Error s = staged.Sync()) return s;
        // What counts is what the disk holds now, not what went through memory on the way.
        return VerifyStaged(staged, manifest);
    }();
    if (e) staged.Discard();
    return e;
}

}  // namespace vantrel::updater
