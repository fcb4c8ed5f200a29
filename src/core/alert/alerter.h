// The break alerter: hands one reminder at a time to the system notification or the
// full-screen prompt, optionally after the alert sound. Automatic reminders from the
// ticker are held by its ReminderCooldown; the debug test reminder is not.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "core/alert/reminder_cooldown.h"
#include "core/config/choices.h"
#include "core/error.h"
#include "core/session/views/alert_session.h"
#include "core/time/clock.h"

namespace vantrel::alert {

// The snooze a notification may offer: the text of its button and what pressing it does.
struct SnoozeAction {
    std::string Label;
    // Empty: no snooze is offered. Runs on the main thread, at most once per notification.
    std::function<void()> Invoked;
};

// The system's notification service, as the toolkit or the desktop offers it.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual bool Supported() = 0;
    // Shows one notification with the application's icon, with the snooze as a button where
    // the service offers buttons; the error when it was refused.
    virtual Error Show(const std::string& title, const std::string& body, const SnoozeAction& snooze) = 0;
};

struct AlerterEnv {
    session::AlertSession* Session = nullptr;
    const vantrel::Clock* Clock = nullptr;
    Notifier* Notify = nullptr;  // null: notifications count as unsupported
    // Shows the full-screen prompt and returns once it is up; may be empty.
    std::function<void()> PresentFullscreen;
    // The user snoozed the reminder from its notification; may be empty (then no snooze is
    // offered there). Main thread.
    std::function<void()> Snooze;
    // Plays the system alert sound; may be empty.
    std::function<void()> Beep;
    // Writes one diagnostics line (without the "vantrel: " prefix); may be empty.
    std::function<void(const std::string&)> Log;
    // Runs a delivery's work off the calling thread. Empty: the alerter's own thread.
    std::function<void(std::function<void()>)> RunInBackground;
};

class Alerter {
public:
    explicit Alerter(AlerterEnv env);
    // Waits for a delivery still running on the alerter's own thread.
    ~Alerter();
    Alerter(const Alerter&) = delete;
    Alerter& operator=(const Alerter&) = delete;

    // Delivers one reminder now, unless one is already in flight (then nothing happens).
    // Returns at once; the work runs in the background.
    void Deliver(bool playSound);
    // The ticker's delivery: false, doing nothing, while the cooldown holds; otherwise
    // Deliver, the cooldown started (also when a delivery was already in flight), and true.
    bool DeliverAuto(bool playSound);
    // The settings window's test reminder: Deliver with the configured sound, no cooldown.
    void FireTest();

    // True while a delivery is in flight, in this process.
    static bool InFlight();

private:
    void run(bool playSound, config::ReminderStyle style, Duration snoozeLength);
    void log(const std::string& line) const;

    AlerterEnv env;
    ReminderCooldown cooldown;
    std::jthread worker;
};

}  // namespace vantrel::alert
