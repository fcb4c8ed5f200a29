// System notifications on Linux desktops: org.freedesktop.Notifications on the session bus.
#pragma once

#include <QString>

#include "core/alert/alerter.h"

namespace vantrel::app {

class DBusNotifier final : public alert::Notifier {
public:
    // True while a notification server owns the service's name on the session bus.
    bool Supported() override;
    // One Notify call from the calling thread (the alerter's): the application's name,
    // its 1024 px icon as the image, not transient, the server's own timeout.
    Error Show(const std::string& title, const std::string& body) override;

private:
    QString imageUri();

    QString iconFile;  // written once, on first use; empty while it could not be
};

}  // namespace vantrel::app
