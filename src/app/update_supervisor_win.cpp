#include <string>

#include "app/log_file_sink.h"
#include "app/update_supervisor.h"
#include "core/buildinfo/build_stamp.h"
#include "core/fsio/files.h"
#include "core/i18n/locale.h"
#include "core/i18n/translate.h"
#include "core/log/log.h"
#include "core/updater/flow_texts.h"
#include "core/updater/supervised_install.h"
#include "platform/file_replace.h"
#include "platform/profile_dir.h"
#include "platform/win/update_handover.h"

namespace vantrel::app {
namespace {

using updater::FlowMessage;
using updater::FlowMessagef;
using updater::FlowText;
using Kind = updater::SupervisedOutcome::Kind;

// The installed program's file, as the installer names it.
constexpr const char* kProgramFile = "Vantrel.exe";

int supervise(const updater::InstallPlan& plan) {
    const std::filesystem::path program = plan.programDir / kProgramFile;
    log::Write("update: installing " + plan.version + " into " + fsio::PathText(plan.programDir));
    // Kept to the end: its ".update" mutex tells a program started from here that the work
    // folder is still in use until this process has ended.
    std::unique_ptr<updater::InstallSystem> system = platform::OpenInstallSystem(plan.handover);
    const updater::SupervisedOutcome outcome = updater::SuperviseInstall(*system, plan, kProgramFile);
    const std::string name = i18n::T("app.name");
    switch (outcome.kind) {
        case Kind::Installed:
            log::Write("update: " + plan.version + " is installed and started");
            return 0;
        case Kind::StillRunning:
            log::Write("update: " + plan.version + " was not installed: " + outcome.reason);
            return 1;
        case Kind::Broken: {
            log::Write("update: " + plan.version + " was not installed: " + outcome.reason +
                       "; the previous version could not be put back: " + outcome.restoreError);
            platform::ShowUpdateMessage(
                FlowMessage(FlowText::NotInstalledTitle),
                FlowMessagef(FlowText::RestoreFailed, name, plan.version, outcome.reason,
                             outcome.restoreError, fsio::PathText(updater::PreviousCopy(plan.programDir))),
                true);
            return 1;
        }
        case Kind::NotInstalled:
        case Kind::RolledBack:
            break;
    }
    log::Write("update: " + plan.version + " was not installed: " + outcome.reason +
               (outcome.kind == Kind::RolledBack ? "; the previous version was put back" : ""));
    // The previous program tells the user why, once it has started.
    const updater::FailedUpdate failed{plan.version, outcome.reason};
    if (Error e =
            platform::SaveFile(updater::OutcomeFile(plan.programDir), updater::FailedUpdateText(failed)))
        log::Write("update outcome: " + e.Message());
    if (Error e = platform::StartProgram(program)) {
        log::Write("update: the previous version could not be started: " + e.Message());
        platform::ShowUpdateMessage(
            FlowMessage(FlowText::NotInstalledTitle),
            FlowMessagef(FlowText::NotInstalled, name, plan.version, outcome.reason, buildinfo::Version()) +
                "\n\n" + FlowMessagef(FlowText::StartFailed, name, e.Message()),
            true);
    }
    return 1;
}

}  // namespace

std::optional<int> SuperviseUpdateIfAsked() {
    std::optional<std::vector<std::string>> args = platform::SupervisorArgumentsGiven();
    if (!args) return std::nullopt;
    Result<std::filesystem::path> configDir = platform::ConfigDir();
    if (configDir.ok()) KeepLogIn(configDir.value);
    Result<updater::InstallPlan> plan = updater::ParseSupervisorArguments(*args);
    if (!plan.ok()) {
        log::Write(plan.error.Message());
        return 2;
    }
    if (std::optional<i18n::Locale> locale = i18n::ParseLocale(plan.value.locale)) i18n::SetLocale(*locale);
    return supervise(plan.value);
}

}  // namespace vantrel::app
