// What the notification guide may read and change.
#pragma once

#include "core/config/config.h"

namespace vantrel::session {

class GuideSession {
public:
    virtual ~GuideSession() = default;
    virtual config::Config Config() const = 0;
    // Stores notif_guide_dismissed = true, so the guide never shows again.
    virtual void DismissNotifGuide() = 0;
};

}  // namespace vantrel::session
