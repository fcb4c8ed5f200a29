// The update itself, once the user picked a route: the route's release is read and its
// signature checked again, its notes shown, the file downloaded with progress into a staging
// file and verified on the disk against the signed size and hash, then installed the way the
// system's Installation does it (Linux: the program replaced, and a restart offered; Windows:
// installed by the release's installer once the program has quit). Each step has a small
// window of its own; a failure ends in an error message and leaves the installed program
// untouched.
#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

#include "core/error.h"
#include "core/updater/check_context.h"
#include "core/updater/facility.h"
#include "core/updater/installation.h"
#include "core/updater/manifest.h"

class QDialog;
class QProgressDialog;

namespace vantrel::updater {

struct FlowOptions {
    Facility* Updates = nullptr;     // not owned; its source names the feed to update from
    std::function<bool()> Quitting;  // no window opens once the application quits
    // How a verified release becomes the program; none: this install is not updated.
    InstallationPtr Install;
    // Quits; where the release is installed already, the program starts again after the exit.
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

    // At start: tells the user of the update that the last run could not install (taken from
    // the Installation), then removes what that update left, on the flow's task.
    void FinishLastUpdate();

private:
    void onChecked(const Result<std::optional<Manifest>>& r, FeedPtr feed);
    void showNotes(const Manifest& m, FeedPtr feed);
    void download(const Manifest& m, FeedPtr feed);
    void onDownloaded(const Error& e, const Manifest& m);
    void showRestart(const Manifest& m);
    void showReady(const Manifest& m);
    void discardPrepared();
    void finish();
    void fail(const std::string& reason);
    void cancelWork();

    FlowOptions opts;
    bool running = false;
    bool prepared = false;  // a release waits to be installed after the quit
    ContextPtr ctx;
    QPointer<QDialog> message;  // the notes, the restart prompt or an error
    QPointer<QProgressDialog> progress;
    std::shared_ptr<std::stop_source> leftovers;  // ends the removal of the last update's leftovers
    QThreadPool tasks;                            // last: waited for before the rest goes
};

}  // namespace vantrel::updater
