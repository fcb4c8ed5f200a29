// The Windows update, after the program has quit: a copy of the previous program, started in
// a supervising mode of its own (no tray, no single-instance lock), waits for the program to
// exit, checks the verified installer once more, runs it silently into the program's folder,
// starts the new program and waits for it to confirm its start. When any of that fails, the
// previous program is put back from the copy made before, and started with the reason.
//
// Everything the supervisor asks of the system is behind InstallSystem, so the order of the
// steps and every way back are tested here without Windows.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"

namespace vantrel::updater {

// What the program hands to the supervising copy, on its command line.
struct InstallPlan {
    std::uint64_t handover = 0;        // an inherited handle of the program that handed over
    std::filesystem::path programDir;  // the folder the release installs into
    std::filesystem::path installer;   // the verified installer, in WorkFolder(programDir)
    std::uint64_t size = 0;            // its signed size
    std::string sha256;                // and SHA-256, 64 lower-case hex digits
    std::string version;               // the release's version
    std::string locale;                // the language of the program's messages
};

// The first argument that starts the program as the supervisor.
inline constexpr std::string_view kSupervisorSwitch = "--vantrel-update-supervisor";
// The supervisor runs from the copy of the previous program under a name of its own, so that
// an installer that ends every running "Vantrel.exe" does not end it too. It is not put back.
inline constexpr std::string_view kSupervisorFileName = "VantrelUpdate.exe";

// The arguments after kSupervisorSwitch, as "name=value" texts (UTF-8), and back. Parsing
// refuses a missing or malformed value, and an installer outside the work folder.
std::vector<std::string> SupervisorArguments(const InstallPlan& plan);
Result<InstallPlan> ParseSupervisorArguments(const std::vector<std::string>& args);

// Where an update of the program in programDir keeps its files: a folder beside it (the same
// volume, so a rename moves it), "<programDir>.update". It holds the staged installer, the
// copy of the previous program ("previous") and the outcome of a failed update.
std::filesystem::path WorkFolder(const std::filesystem::path& programDir);
std::filesystem::path PreviousCopy(const std::filesystem::path& programDir);
std::filesystem::path OutcomeFile(const std::filesystem::path& programDir);

// Why an update was not installed, kept for the previous program to tell the user at its
// start: the release's version and the reason, one line each.
struct FailedUpdate {
    std::string version;
    std::string reason;
};
std::string FailedUpdateText(const FailedUpdate& failed);
std::optional<FailedUpdate> ParseFailedUpdate(std::string_view text);

// The limits of the supervisor's waits.
struct InstallLimits {
    std::chrono::milliseconds handoverExit{30'000};  // the program that handed over quits
    std::chrono::milliseconds handoverEnd{10'000};   // it is ended when it did not
    std::chrono::milliseconds installer{300'000};    // the installer runs
    std::chrono::milliseconds confirmation{90'000};  // the new program confirms its start
};

enum class StartResult {
    Confirmed,     // the new program confirmed its start
    Exited,        // it ended first
    NotConfirmed,  // no confirmation within the limit: it was ended
};

class InstallSystem {
public:
    virtual ~InstallSystem() = default;
    // Waits for the program that handed over to exit; false when it still runs after limit.
    virtual bool AwaitHandoverExit(std::chrono::milliseconds limit) = 0;
    // Ends the program that handed over and did not quit (its day was kept when its quit
    // began); false when it still runs after limit.
    virtual bool EndHandover(std::chrono::milliseconds limit) = 0;
    // Opens the installer so that nobody can change or replace it while it stays open, and
    // reads it from its start through that handle.
    virtual Error OpenInstaller(const std::filesystem::path& installer,
                                const std::function<void(std::string_view piece)>& piece) = 0;
    // Runs the opened installer silently into programDir and waits: its exit code; an error
    // when it could not start, or did not end within limit (it is ended then).
    virtual Result<int> RunInstaller(const std::filesystem::path& programDir,
                                     std::chrono::milliseconds limit) = 0;
    // Lets go of the installer and deletes it.
    virtual void RemoveInstaller() = 0;
    // Starts the program and waits for its confirmation, its end or the limit.
    virtual Result<StartResult> StartAndAwaitConfirmation(const std::filesystem::path& exe,
                                                          std::chrono::milliseconds limit) = 0;
    // Puts the copy in place of programDir, whatever programDir holds now.
    virtual Error Restore(const std::filesystem::path& copy, const std::filesystem::path& programDir) = 0;
};

struct SupervisedOutcome {
    enum class Kind {
        Installed,     // the new program runs and confirmed its start
        StillRunning,  // the program that handed over neither quit nor could be ended: nothing was changed
        NotInstalled,  // the installer was refused before it ran: the program is as it was
        RolledBack,    // installed but failed: the previous program was put back
        Broken,        // the previous program could not be put back
    };
    Kind kind = Kind::Installed;
    std::string reason;        // why the release is not installed (empty when it is)
    std::string restoreError;  // Broken: why the previous program could not be put back
};

// The supervisor's whole sequence. exeName: the program's file name in programDir.
SupervisedOutcome SuperviseInstall(InstallSystem& system, const InstallPlan& plan,
                                   const std::filesystem::path& exeName, const InstallLimits& limits = {});

}  // namespace vantrel::updater
