// Windows: the release is the installer of the whole program folder. It is staged in the
// update's work folder beside the program's, with a copy of the program folder for the way
// back; once the program has quit, that copy, started as the supervisor, runs it.
#include <system_error>
#include <thread>

#include "core/fsio/files.h"
#include "core/i18n/locale.h"
#include "core/log/log.h"
#include "platform/installation.h"
#include "platform/staged_download.h"
#include "platform/win/update_handover.h"

namespace vantrel::platform {
namespace {

namespace fs = std::filesystem;
using updater::InstallPlan;

// How long the start waits for the supervisor of the last update to end before it removes
// the work folder; a later start tries again.
constexpr std::chrono::seconds kSupervisorEndWait{60};

fs::path fromUtf8(std::string_view text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

Error removeFolder(const fs::path& dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (ec) return Error("remove " + fsio::PathText(dir) + ": " + ec.message());
    return {};
}

class InstallAfterQuit final : public updater::Installation {
public:
    explicit InstallAfterQuit(fs::path exe)
        : exe(std::move(exe)), dir(this->exe.parent_path()), work(updater::WorkFolder(dir)) {}

    Result<std::unique_ptr<updater::StagingFile>> Stage() override {
        std::error_code ec;
        if (fs::exists(work, ec)) {
            if (!platform::AwaitNoSupervisor({}, std::chrono::milliseconds(0)))
                return {nullptr, Error("an update is being installed already")};
            if (Error e = removeFolder(work)) return {nullptr, e};
        }
        // Made afresh by this user, so it holds nothing of anyone else's.
        if (!fs::create_directory(work, ec) || ec)
            return {nullptr,
                    Error("make " + fsio::PathText(work) + ": " + (ec ? ec.message() : "it exists"))};
        Result<std::unique_ptr<updater::StagingFile>> staged =
            platform::CreateStagedDownload(work, "setup-", ".exe");
        if (!staged.ok()) (void)removeFolder(work);
        return staged;
    }

    Error Prepare(std::unique_ptr<updater::StagingFile> staged, const updater::Manifest& release) override {
        Error e = staged->Close(/*executable=*/false);
        // The whole program folder as it is: what the supervisor runs from and puts back.
        const fs::path previous = updater::PreviousCopy(dir);
        std::error_code ec;
        if (!e) {
            fs::copy(dir, previous, fs::copy_options::recursive, ec);
            if (ec) e = Error("copy " + fsio::PathText(dir) + ": " + ec.message());
        }
        if (!e) {
            fs::copy_file(previous / exe.filename(), previous / fromUtf8(updater::kSupervisorFileName), ec);
            if (ec) e = Error("copy " + fsio::PathText(exe) + ": " + ec.message());
        }
        if (e) {
            staged->Discard();
            (void)removeFolder(work);
            return e;
        }
        InstallPlan p;
        p.programDir = dir;
        p.installer = staged->Path();
        p.size = release.size;
        p.sha256 = release.sha256;
        p.version = release.version;
        p.locale = std::string(i18n::LocaleName(i18n::CurrentLocale()));
        plan = p;
        return {};
    }

    bool InstallsAfterQuit() const override { return true; }

    Error HandOver() override {
        if (!plan) return Error("no update is ready to be installed");
        return platform::StartUpdateSupervisor(
            updater::PreviousCopy(dir) / fromUtf8(updater::kSupervisorFileName), *plan);
    }

    void Discard() override {
        plan.reset();
        if (Error e = removeFolder(work)) log::Write("update: " + e.Message());
    }

    std::optional<updater::FailedUpdate> TakeFailedUpdate() override {
        const fs::path file = updater::OutcomeFile(dir);
        Result<std::string> text = fsio::ReadFile(file);
        if (!text.ok()) {
            if (text.error.Code() != ErrorCode::NotFound)
                log::Write("update outcome: " + text.error.Message());
            return std::nullopt;
        }
        std::error_code ec;
        fs::remove(file, ec);
        // Told once: a file that cannot be removed would tell it at every start.
        if (ec) return std::nullopt;
        return updater::ParseFailedUpdate(text.value);
    }

    Error RemoveLeftovers(std::stop_token stop) override {
        std::error_code ec;
        if (!fs::exists(work, ec)) return {};
        // The supervisor runs from the copy in there until it has started this program.
        if (!platform::AwaitNoSupervisor(stop, kSupervisorEndWait)) return {};
        // Its process may hold its files a moment longer than its mutex.
        Error e;
        for (int attempt = 0; attempt < 20 && !stop.stop_requested(); ++attempt) {
            if (!(e = removeFolder(work))) return {};
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return e;
    }

    void ConfirmStarted() override { platform::ConfirmStarted(); }

private:
    fs::path exe;
    fs::path dir;
    fs::path work;
    std::optional<InstallPlan> plan;  // set by Prepare, on the download's task before the flow goes on
};

}  // namespace

updater::InstallationPtr MakeInstallation(const std::filesystem::path& exe) {
    return std::make_shared<InstallAfterQuit>(exe);
}

}  // namespace vantrel::platform
