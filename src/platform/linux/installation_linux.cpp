// Linux: the release is the one program file, staged beside the program and renamed over it.
#include <system_error>

#include "core/fsio/files.h"
#include "platform/installation.h"
#include "platform/self_update.h"
#include "platform/staged_download.h"

namespace vantrel::platform {
namespace {

namespace fs = std::filesystem;

class ReplaceInPlace final : public updater::Installation {
public:
    explicit ReplaceInPlace(fs::path exe)
        : exe(std::move(exe)), prefix("." + this->exe.filename().string() + ".update-") {}

    Result<std::unique_ptr<updater::StagingFile>> Stage() override {
        // Beside the program: the same file system, so putting it in place is a rename.
        return platform::CreateStagedDownload(exe.parent_path(), prefix, "");
    }

    Error Prepare(std::unique_ptr<updater::StagingFile> staged, const updater::Manifest&) override {
        Error e = staged->Close(/*executable=*/true);
        if (!e) e = platform::ReplaceExecutable(exe, staged->Path());
        if (e) staged->Discard();
        return e;
    }

    bool InstallsAfterQuit() const override { return false; }
    Error HandOver() override { return {}; }
    void Discard() override {}
    std::optional<updater::FailedUpdate> TakeFailedUpdate() override { return std::nullopt; }

    // A download cut short by a crash leaves its staging file: the files of that name that
    // are ours and plain files (never what a link points at) are removed.
    Error RemoveLeftovers(std::stop_token) override {
        auto randomPart = [](std::string_view s) {
            if (s.size() != 24) return false;
            for (char c : s) {
                if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
            }
            return true;
        };
        std::error_code ec;
        Error first;
        for (fs::directory_iterator it(exe.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.compare(0, prefix.size(), prefix) != 0 ||
                !randomPart(std::string_view(name).substr(prefix.size())))
                continue;
            std::error_code kind;
            if (!fs::is_regular_file(fs::symlink_status(it->path(), kind))) continue;
            std::error_code removed;
            fs::remove(it->path(), removed);
            if (removed && !first)
                first = Error("remove " + fsio::PathText(it->path()) + ": " + removed.message());
        }
        if (ec && !first) first = Error("list " + fsio::PathText(exe.parent_path()) + ": " + ec.message());
        return first;
    }

    void ConfirmStarted() override {}

private:
    fs::path exe;
    std::string prefix;
};

}  // namespace

updater::InstallationPtr MakeInstallation(const std::filesystem::path& exe) {
    return std::make_shared<ReplaceInPlace>(exe);
}

}  // namespace vantrel::platform
