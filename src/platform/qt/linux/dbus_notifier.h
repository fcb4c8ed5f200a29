// System notifications on Linux desktops: org.freedesktop.Notifications on the session bus.
#pragma once

#include <QString>

#include "core/alert/alerter.h"
#include "platform/qt/system_notifier.h"

namespace vantrel::platform {

class DBusNotifier final : public alert::Notifier {
public:
    // True while a notification server owns the service's name on the session bus, or
    // while the bus can start one for it on demand. Two short questions to the bus.
    bool Supported() override;
    // One Notify call from the calling thread (the alerter's): the application's name,
    // its 1024 px icon as the image, not transient, the server's own timeout. When no
    // server runs yet, the call has the bus start one and waits for it as long as the
    // bus allows a start to take.
    Error Show(const std::string& title, const std::string& body) override;

private:
    QString imageUri();

    QString iconFile;  // written once, on first use; empty while it could not be
};

}  // namespace vantrel::platform
