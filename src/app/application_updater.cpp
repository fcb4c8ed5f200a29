// The update facility, the update flow and the check, wired from the build's update
// settings: the official feed and the key are fixed at build time, the mirror's feed is a
// new HTTPS feed for each route check.
#include <QCoreApplication>
#include <QDir>
#include <memory>

#include "app/application.h"
#include "core/buildinfo/build_stamp.h"
#include "core/buildinfo/update_settings.h"
#include "core/debug/debug.h"
#include "core/log/log.h"
#include "core/updater/highest_seen.h"
#include "core/updater/manifest.h"
#include "platform/file_replace.h"
#include "platform/installation.h"
#include "platform/profile_dir.h"
#include "platform/qt/http_update_feed.h"
#include "platform/self_update.h"
#include "ui/updater/update_check.h"
#include "ui/updater/update_flow.h"

namespace vantrel::app {
namespace {

// The highest version the feeds have offered, as the last runs left it beside config.toml.
std::shared_ptr<updater::HighestSeen> highestSeenVersion() {
    Result<std::filesystem::path> dir = platform::ConfigDir();
    if (dir.error) {
        log::Write("update: no place to remember the versions offered: " + dir.error.Message());
        return nullptr;
    }
    auto seen =
        std::make_shared<updater::HighestSeen>(dir.value / updater::kHighestSeenFile, platform::SaveFile);
    if (Error e = seen->Load()) log::Write("update: " + e.Message());
    return seen;
}

}  // namespace

void Application::wireUpdater() {
    // In the system's own form: on Windows the installer is given its folder as /D=.
    executable = std::filesystem::path(
        QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdWString());
    updateInstall = platform::MakeInstallation(executable);

    updater::FacilitySettings s;
    s.releaseBuild = buildinfo::IsReleaseBuild();
    s.defaultFeedURL = std::string(buildinfo::UpdateFeedURL());
    s.publicKey = std::string(buildinfo::UpdatePublicKey());
    // A key whose private half is in the sources would let anyone sign an update: refused
    // even by a build configured with it (the configuration refuses it too).
    if (const std::string refused = updater::WhyKeyRefused(s.publicKey); !refused.empty()) {
        log::Write("updates are off: " + refused);
        s.publicKey.clear();
    }
    s.platform = std::string(updater::CurrentPlatform());
    s.runningVersion = std::string(buildinfo::Version());
    s.installWritable = platform::CanReplaceExecutable(executable);
    const std::string why = updater::WhyNotEnabled(s);
    if (!why.empty() && debug::Enabled()) log::Write("updates are off: " + why);
    updates = std::make_unique<updater::Facility>(
        s,
        [](const std::string& url) -> updater::FeedPtr {
            return std::make_shared<platform::HttpUpdateFeed>(url);
        },
        why.empty() ? highestSeenVersion() : nullptr);

    updater::FlowOptions f;
    f.Updates = updates.get();
    f.Quitting = [this] { return quitting; };
    f.Install = updateInstall;
    f.Restart = [this] {
        // Where the release is installed already (Linux) this program starts it after the
        // exit; on Windows the supervisor starts it once it is installed.
        if (!updateInstall->InstallsAfterQuit()) relaunch = executable;
        cancel();
    };
    updateFlow = std::make_unique<updater::UpdateFlow>(std::move(f));

    updater::Options o;
    o.Ctx = ctx.get_token();
    o.Tray = Tray();
    o.Quitting = [this] { return quitting; };
    o.Quit = [this] { cancel(); };
    o.Updates = updates.get();
    o.MirrorFeed = []() -> updater::FeedPtr {
        const std::string url = buildinfo::DomesticManifestURL();
        if (url.empty()) return nullptr;
        return std::make_shared<platform::HttpUpdateFeed>(url);
    };
    o.StartUpdate = [this] {
        if (updateFlow) updateFlow->Start();
    };
    updateCheck = std::make_unique<updater::UpdateCheck>(std::move(o));
}

}  // namespace vantrel::app
