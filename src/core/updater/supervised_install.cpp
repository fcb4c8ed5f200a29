#include "core/updater/supervised_install.h"

#include <map>

#include "core/fsio/files.h"
#include "core/updater/signature.h"
#include "core/updater/version.h"

namespace vantrel::updater {
namespace {

namespace fs = std::filesystem;

fs::path fromUtf8(std::string_view text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

bool allDigits(std::string_view s) {
    if (s.empty() || s.size() > 19) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool isLowerHex(std::string_view s) {
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// A file name of its own, never a path that leads out of the work folder.
bool plainFileName(std::string_view s) {
    if (s.empty() || s == "." || s == "..") return false;
    for (char c : s) {
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

bool plainLocale(std::string_view s) {
    if (s.empty() || s.size() > 16) return false;
    for (char c : s) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) return false;
    }
    return true;
}

std::string seconds(std::chrono::milliseconds d) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(d).count());
}

}  // namespace

std::vector<std::string> SupervisorArguments(const InstallPlan& plan) {
    return {
        "handover=" + std::to_string(plan.handover),
        "dir=" + fsio::PathText(plan.programDir),
        "installer=" + fsio::PathText(plan.installer.filename()),
        "size=" + std::to_string(plan.size),
        "sha256=" + plan.sha256,
        "version=" + plan.version,
        "locale=" + plan.locale,
    };
}

Result<InstallPlan> ParseSupervisorArguments(const std::vector<std::string>& args) {
    std::map<std::string, std::string, std::less<>> values;
    for (const std::string& arg : args) {
        const std::size_t eq = arg.find('=');
        if (eq == std::string::npos) return {{}, Error("update supervisor: not name=value: " + arg)};
        if (!values.emplace(arg.substr(0, eq), arg.substr(eq + 1)).second)
            return {{}, Error("update supervisor: " + arg.substr(0, eq) + " given twice")};
    }
    auto value = [&](const char* name) -> const std::string* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : &it->second;
    };
    for (const char* name : {"handover", "dir", "installer", "size", "sha256", "version", "locale"}) {
        if (value(name) == nullptr) return {{}, Error(std::string("update supervisor: no ") + name)};
    }
    if (values.size() != 7) return {{}, Error("update supervisor: unknown arguments")};

    InstallPlan plan;
    if (!allDigits(*value("handover"))) return {{}, Error("update supervisor: handover is not a number")};
    plan.handover = std::stoull(*value("handover"));
    plan.programDir = fromUtf8(*value("dir"));
    if (!plan.programDir.is_absolute() || !plan.programDir.has_filename())
        return {{}, Error("update supervisor: dir is not a folder's full path")};
    if (!plainFileName(*value("installer")))
        return {{}, Error("update supervisor: installer is not a file name")};
    plan.installer = WorkFolder(plan.programDir) / fromUtf8(*value("installer"));
    if (!allDigits(*value("size")) || (plan.size = std::stoull(*value("size"))) == 0)
        return {{}, Error("update supervisor: size is not a number of bytes")};
    plan.sha256 = *value("sha256");
    if (plan.sha256.size() != 64 || !isLowerHex(plan.sha256))
        return {{}, Error("update supervisor: sha256 is not 64 hex digits")};
    plan.version = *value("version");
    if (!ParseVersion(plan.version)) return {{}, Error("update supervisor: version is not a version")};
    plan.locale = *value("locale");
    if (!plainLocale(plan.locale)) return {{}, Error("update supervisor: locale is not a locale name")};
    return {std::move(plan), {}};
}

fs::path WorkFolder(const fs::path& programDir) {
    fs::path dir = programDir;
    // "C:\Programs\Vantrel\" names the same folder as "C:\Programs\Vantrel".
    if (!dir.has_filename()) dir = dir.parent_path();
    fs::path name = dir.filename();
    name += ".update";
    return dir.parent_path() / name;
}

fs::path PreviousCopy(const fs::path& programDir) {
    return WorkFolder(programDir) / "previous";
}

fs::path OutcomeFile(const fs::path& programDir) {
    return WorkFolder(programDir) / "outcome.txt";
}

std::string FailedUpdateText(const FailedUpdate& failed) {
    std::string reason = failed.reason;
    for (char& c : reason) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return failed.version + "\n" + reason + "\n";
}

std::optional<FailedUpdate> ParseFailedUpdate(std::string_view text) {
    const std::size_t first = text.find('\n');
    if (first == std::string_view::npos) return std::nullopt;
    FailedUpdate f;
    f.version = std::string(text.substr(0, first));
    std::string_view rest = text.substr(first + 1);
    const std::size_t second = rest.find('\n');
    if (second == std::string_view::npos || second + 1 != rest.size()) return std::nullopt;
    f.reason = std::string(rest.substr(0, second));
    if (!ParseVersion(f.version) || f.reason.empty()) return std::nullopt;
    return f;
}

SupervisedOutcome SuperviseInstall(InstallSystem& system, const InstallPlan& plan, const fs::path& exeName,
                                   const InstallLimits& limits) {
    using Kind = SupervisedOutcome::Kind;
    // A program that began its quit but hangs in it would otherwise hold the update up for
    // good: the user asked for the install.
    if (!system.AwaitHandoverExit(limits.handoverExit) && !system.EndHandover(limits.handoverEnd))
        return {Kind::StillRunning,
                "the running program did not quit within " + seconds(limits.handoverExit) +
                    " s and could not be ended",
                {}};

    // Read once more, through the handle that keeps it as it is until it has run: the file
    // the program verified could have been changed on the disk since.
    Sha256 hash;
    std::uint64_t size = 0;
    Error checked = system.OpenInstaller(plan.installer, [&](std::string_view piece) {
        hash.Update(piece.data(), piece.size());
        size += piece.size();
    });
    if (!checked) {
        Manifest signedRelease;
        signedRelease.size = plan.size;
        signedRelease.sha256 = plan.sha256;
        checked = VerifyDownload(signedRelease, size, hash.HexDigest());
    }
    if (checked) {
        system.RemoveInstaller();
        return {Kind::NotInstalled, "the installer: " + checked.Message(), {}};
    }

    Result<int> ran = system.RunInstaller(plan.programDir, limits.installer);
    system.RemoveInstaller();
    std::string why;
    if (!ran.ok()) {
        why = "the installer: " + ran.error.Message();
    } else if (ran.value != 0) {
        why = "the installer ended with exit code " + std::to_string(ran.value);
    } else {
        Result<StartResult> started =
            system.StartAndAwaitConfirmation(plan.programDir / exeName, limits.confirmation);
        if (!started.ok()) {
            why = "the new program could not be started: " + started.error.Message();
        } else if (started.value == StartResult::Confirmed) {
            return {Kind::Installed, {}, {}};
        } else if (started.value == StartResult::Exited) {
            why = "the new program ended before it had started";
        } else {
            why = "the new program did not finish starting within " + seconds(limits.confirmation) + " s";
        }
    }
    // The installer may have replaced some files or all: the whole folder goes back.
    if (Error e = system.Restore(PreviousCopy(plan.programDir), plan.programDir))
        return {Kind::Broken, why, e.Message()};
    return {Kind::RolledBack, why, {}};
}

}  // namespace vantrel::updater
