// A program that does nothing but listen to lock and sleep, for the script that drives the
// stand-in services (power_events_dbus.sh). It prints one line per event it is given:
// "lock", "unlock", "suspend" or "resume", followed by " off-main-thread" when the event
// did not arrive on the main thread. Commands on standard input: "stop" ends the
// listening ("stopped"), "watch" starts it again ("watching"). It starts listening at once
// and quits at the end of its input, with a normal exit that a sanitizer build checks for
// leaks; when listening cannot start it prints "error: <message>" and exits with code 3.
#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "platform/qt/power_events.h"

namespace {

using vantrel::inactivity::PowerEvent;

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::unique_ptr<vantrel::platform::PowerEvents> watching;

void watch() {
    auto result = vantrel::platform::WatchPowerEvents([](PowerEvent e) {
        const bool onMain = QThread::currentThread() == QCoreApplication::instance()->thread();
        say(std::string(vantrel::inactivity::PowerEventName(e)) + (onMain ? "" : " off-main-thread"));
    });
    if (!result.ok()) {
        say("error: " + result.error.Message());
        std::_Exit(3);  // at once: nothing of this process is worth tearing down
    }
    watching = std::move(result.value);
    say("watching");
}

void run(const std::string& command) {
    if (command == "stop") {
        watching.reset();
        say("stopped");
    } else if (command == "watch") {
        watching.reset();
        watch();
    } else {
        say("unknown command: " + command);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    watch();
    std::thread reader([] {
        std::string line;
        while (std::getline(std::cin, line))
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [line] { run(line); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    });
    // Only the end of the input quits, so the reader has ended by then.
    const int code = app.exec();
    reader.join();
    watching.reset();
    return code;
}
