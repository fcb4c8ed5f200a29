#include "core/alert/alerter.h"

#include <utility>

#include "core/alert/snooze_label.h"
#include "core/debug/debug.h"
#include "core/i18n/translate.h"
#include "core/log/lines.h"

namespace vantrel::alert {
namespace {

// One for the whole process: a reminder from any alerter waits for none other.
std::atomic<int> deliveryInFlight{0};

// Clears the flag when the delivery ends, whichever way it ends.
struct InFlightRelease {
    ~InFlightRelease() { deliveryInFlight.exchange(0); }
};

}  // namespace

Alerter::Alerter(AlerterEnv e) : env(std::move(e)) {}

Alerter::~Alerter() = default;  // the jthread joins

bool Alerter::InFlight() {
    return deliveryInFlight.load() != 0;
}

void Alerter::log(const std::string& line) const {
    if (env.Log && debug::Enabled()) env.Log(line);
}

void Alerter::Deliver(bool playSound) {
    int idle = 0;
    if (!deliveryInFlight.compare_exchange_strong(idle, 1)) return;
    // The session is read here, on the main thread, never from the delivery's.
    const config::Config cfg = env.Session != nullptr ? env.Session->Config() : config::Default();
    const config::ReminderStyle style = cfg.BreakReminderStyle;
    const Duration snooze = cfg.Reminders.Snooze;
    if (env.RunInBackground) {
        try {
            env.RunInBackground([this, playSound, style, snooze] { run(playSound, style, snooze); });
        } catch (...) {
            deliveryInFlight.exchange(0);
            throw;
        }
        return;
    }
    // The previous delivery has ended (the flag was free), so this join does not wait.
    if (worker.joinable()) worker.join();
    try {
        worker = std::jthread([this, playSound, style, snooze] { run(playSound, style, snooze); });
    } catch (...) {
        deliveryInFlight.exchange(0);  // no thread, no delivery: the next one may try
        throw;
    }
}

void Alerter::run(bool playSound, config::ReminderStyle style, Duration snoozeLength) {
    InFlightRelease release;
    if (playSound && env.Beep) env.Beep();
    if (style == config::ReminderStyle::Fullscreen) {
        if (env.PresentFullscreen) env.PresentFullscreen();
        return;
    }
    if (env.Notify == nullptr || !env.Notify->Supported()) {
        log("notification: not supported here; nothing shown");
        return;
    }
    // The texts of the language current at this moment, not at the time of the call.
    SnoozeAction snooze;
    if (env.Snooze) snooze = {SnoozeLabel(snoozeLength), env.Snooze};
    if (Error e = env.Notify->Show(i18n::T("notify.break.title"), i18n::T("notify.break.body"), snooze)) {
        log("notification: " + e.Message());
        return;
    }
    log("notification: handed to the system");
}

bool Alerter::DeliverAuto(bool playSound) {
    const Duration mono = env.Clock->Monotonic();
    if (!cooldown.Allows(mono)) {
        log(std::string(vantrel::log::lines::kReminderCooling));
        return false;
    }
    Deliver(playSound);
    cooldown.Start(mono);
    return true;
}

void Alerter::FireTest() {
    log("fireBreakAlert（手动测试）");
    Deliver(env.Session != nullptr && env.Session->Config().BreakSound);
}

}  // namespace vantrel::alert
