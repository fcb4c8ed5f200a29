// The update itself, once the user picked a route: the route's release is read and its
// signature checked again, its notes shown, the file downloaded with progress and verified
// against the signed size and hash, the program replaced, and a restart offered. Each step
// has a small window of its own; a failure ends in an error message and leaves the
// installed program untouched.
#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <chrono>
#include <filesystem>
#include <functional>

#include "core/error.h"
#include "core/updater/check_context.h"
#include "core/updater/facility.h"
#include "core/updater/manifest.h"

class QDialog;
class QProgressDialog;

namespace vantrel::updater {

struct FlowOptions {
    Facility* Updates = nullptr;       // not owned; its source names the feed to update from
    std::function<bool()> Quitting;    // no window opens once the application quits
    std::filesystem::path Executable;  // the running program's file
    std::function<std::filesystem::path(const std::filesystem::path& exe)> StagedPath;
    // Puts the verified staged file in the place of the program (platform::ReplaceExecutable).
    std::function<Error(const std::filesystem::path& exe, const std::filesystem::path& staged)> Replace;
    // Quits, and starts the program again after the exit.
    std::function<void()> Restart;
    // Runs step on the main thread after delay (the deadline of the release's check).
    std::function<void(std::chrono::milliseconds delay, std::function<void()> step)> After;
};

class UpdateFlow : public QObject {
public:
    explicit UpdateFlow(FlowOptions options, QObject* parent = nullptr);
    // Cancels a download under way and waits for it.
    ~UpdateFlow() override;

    // Begins with the facility's current source; nothing while an update is already under way.
    void Start();
    bool Running() const { return running; }

    // The window the flow shows now (null: none), for tests.
    QWidget* CurrentWindow() const;

private:
    void onChecked(const Result<std::optional<Manifest>>& r, FeedPtr feed);
    void showNotes(const Manifest& m, FeedPtr feed);
    void download(const Manifest& m, FeedPtr feed);
    void onDownloaded(const Error& e, const Manifest& m, const std::filesystem::path& staged);
    void showRestart(const Manifest& m);
    void finish();
    void fail(const std::string& reason);
    void cancelWork();

    FlowOptions opts;
    bool running = false;
    ContextPtr ctx;
    QPointer<QDialog> message;  // the notes, the restart prompt or an error
    QPointer<QProgressDialog> progress;
    QThreadPool tasks;  // last: waited for before the rest goes
};

}  // namespace vantrel::updater
