// The notification guide: when the system is known to block this program's notifications,
// a dialog over the settings window explains how to turn them on, offers the system's
// settings page, or never asks again. Checked at start-up and at every showing of the
// settings window; the check reads the system's settings on a background task.
#pragma once

#include <QWidget>
#include <atomic>
#include <functional>
#include <thread>

#include "core/session/views/guide_session.h"

namespace vantrel::guide {

// What the user chose in the dialog.
enum Choice : int { ChoiceNone = -1, ChoiceOpenSettings = 0, ChoiceDismiss = 1 };

struct Options {
    session::GuideSession* Session = nullptr;
    // The window that owns the dialog; null while there is none.
    std::function<QWidget*()> Parent;
    std::function<bool()> Quitting;  // may be empty
    // True when notifications are known to be off for this program. Runs on the
    // background task.
    std::function<bool()> ShouldPrompt;
    // Opens the system's notification settings for this program; main thread.
    std::function<void()> OpenSettings;
    // Shows the dialog modally over the parent and returns the choice. Empty: the message
    // box of ShowDialog. Tests put a stand-in here.
    std::function<Choice(QWidget* parent)> RunDialog;
};

// The message box: information icon, the guide's title and text, the two buttons in the
// order "Open System Settings", "Don't show again". Modal over parent.
Choice ShowDialog(QWidget* parent);

class Guide {
public:
    explicit Guide(Options options);
    // Stops waiting for the main thread and joins the check.
    ~Guide();
    Guide(const Guide&) = delete;
    Guide& operator=(const Guide&) = delete;

    // Starts the check unless the guide was dismissed, there is no parent window, or a
    // check is already running (it would find the same). Main thread.
    void MaybeShow();
    bool Busy() const { return busy; }
    // True while a check runs on its background task.
    bool Checking() const { return checking.load(); }

private:
    void showOnMain();
    bool dismissed() const;

    Options opts;
    bool busy = false;  // the dialog is open; main thread only
    std::atomic<bool> checking{false};
    std::jthread task;
};

}  // namespace vantrel::guide
