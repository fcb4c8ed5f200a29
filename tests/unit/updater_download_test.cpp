// A release's file is kept only when it is exactly the signed one, as the disk holds it after
// the flush: a tampered, short, long, interrupted or changed-on-the-way download is discarded,
// so nothing is left to install.
#include <gtest/gtest.h>

#include "core/updater/download.h"
#include "test_support.h"
#include "update_signing.h"

namespace vantrel::updater {
namespace {

using testing::ReleaseSigner;

// Serves its bytes in pieces of 3, and can end the context halfway through.
class ServedFile final : public Feed {
public:
    explicit ServedFile(std::string bytes) : bytes(std::move(bytes)) {}
    Result<std::string> Manifest(const CheckContext&) override { return {{}, Error("no manifest")}; }
    Error Open(const CheckContext& ctx, const std::string& url, const DownloadSink& sink,
               const DownloadProgress& progress) override {
        requested = url;
        for (std::size_t at = 0; at < bytes.size(); at += 3) {
            if (cancelAt && at >= *cancelAt) const_cast<CheckContext&>(ctx).Cancel();
            if (Error e = ctx.Err()) return e;
            if (Error e = sink(std::string_view(bytes).substr(at, 3))) return e;
            if (progress) progress(std::min(at + 3, bytes.size()), static_cast<std::int64_t>(bytes.size()));
        }
        return {};
    }
    std::string bytes;
    std::string requested;
    std::optional<std::size_t> cancelAt;
};

// A staging file in memory whose "disk" can differ from what was written to it (a faulty
// disk, another program), and whose steps are recorded in order.
class StagedInMemory final : public StagingFile {
public:
    const std::filesystem::path& Path() const override { return path; }
    Error Write(std::string_view bytes) override {
        steps += 'w';
        if (failWrite) return Error("write: no space left on device");
        disk += bytes;
        return {};
    }
    Error Sync() override {
        steps += 's';
        if (changeOnDisk) changeOnDisk(disk);
        return {};
    }
    Error ReadBack(const std::function<void(std::string_view)>& piece) override {
        steps += 'r';
        for (std::size_t at = 0; at < disk.size(); at += 4)
            piece(std::string_view(disk).substr(at, 4));
        return {};
    }
    Error Close(bool) override { return {}; }
    void Discard() override {
        discarded = true;
        disk.clear();
    }

    std::filesystem::path path = "staged";
    std::string disk;
    std::string steps;
    bool failWrite = false;
    bool discarded = false;
    std::function<void(std::string&)> changeOnDisk;
};

Manifest signedFor(const std::string& payload) {
    Manifest m;
    m.version = "0.7.0";
    m.url = "https://releases.example/Vantrel-0.7.0.exe";
    m.size = payload.size();
    m.sha256 = ReleaseSigner::Sha256Hex(payload);
    return m;
}

TEST(DownloadVerified, KeepsExactlyTheSignedFileVerifiedAfterTheFlush) {
    const std::string payload = "the new program, version 0.7.0";
    ServedFile feed(payload);
    StagedInMemory staged;
    CheckContext ctx;
    std::uint64_t lastProgress = 0;
    Error e = DownloadVerified(feed, ctx, signedFor(payload), staged,
                               [&](std::uint64_t got, std::int64_t) { lastProgress = got; });
    ASSERT_FALSE(e) << e.Message();
    EXPECT_EQ(feed.requested, "https://releases.example/Vantrel-0.7.0.exe");
    EXPECT_EQ(staged.disk, payload);
    EXPECT_FALSE(staged.discarded);
    EXPECT_EQ(lastProgress, payload.size());
    // Written, flushed, then read back from the disk: never verified before the flush.
    EXPECT_EQ(staged.steps, std::string(10, 'w') + "sr");
}

TEST(DownloadVerified, DiscardsEveryFileButTheSignedOne) {
    const std::string payload = "the new program, version 0.7.0";
    std::string tampered = payload;
    tampered[5] ^= 1;
    struct Case {
        const char* why;
        std::string served;
        std::function<void(std::string&)> onDisk;
        const char* says;
    };
    const Case cases[] = {
        {"tampered", tampered, nullptr, "SHA-256 does not match"},
        {"short", payload.substr(0, payload.size() - 1), nullptr, "bytes, the signed release has"},
        {"long", payload + "and a little extra", nullptr, "larger than the signed release"},
        // What arrived was right, but the disk holds something else: only reading it back tells.
        {"changed on the disk", payload, [](std::string& disk) { disk[7] ^= 1; }, "SHA-256 does not match"},
        {"cut short on the disk", payload, [](std::string& disk) { disk.pop_back(); },
         "bytes, the signed release has"},
    };
    for (const Case& c : cases) {
        ServedFile feed(c.served);
        StagedInMemory staged;
        staged.changeOnDisk = c.onDisk;
        CheckContext ctx;
        Error e = DownloadVerified(feed, ctx, signedFor(payload), staged, {});
        EXPECT_NE(e.Message().find(c.says), std::string::npos) << c.why << ": " << e.Message();
        EXPECT_TRUE(staged.discarded) << c.why << ": nothing is left to install";
    }
}

TEST(DownloadVerified, ACancelledOrFailingDownloadIsDiscarded) {
    const std::string payload(300, 'p');
    ServedFile feed(payload);
    feed.cancelAt = 150;
    StagedInMemory cancelled;
    CheckContext ctx;
    EXPECT_EQ(DownloadVerified(feed, ctx, signedFor(payload), cancelled, {}).Code(), ErrorCode::Cancelled);
    EXPECT_TRUE(cancelled.discarded);
    EXPECT_EQ(cancelled.steps.find('r'), std::string::npos) << "a cancelled download is not read back";

    ServedFile whole("x");
    StagedInMemory full;
    full.failWrite = true;
    CheckContext fine;
    Error e = DownloadVerified(whole, fine, signedFor("x"), full, {});
    EXPECT_EQ(e.Message(), "write: no space left on device");
    EXPECT_TRUE(full.discarded);
}

}  // namespace
}  // namespace vantrel::updater
