// The displays' bounds in device pixels, kept for the hot corner's thread: refreshed on the
// main thread whenever a screen comes, goes or changes, read on the corner's own thread
// without waking the main one.
#pragma once

#include <QObject>
#include <mutex>
#include <vector>

#include "core/triggers/geometry.h"

class QScreen;

namespace vantrel::hands_free {

class DeviceDisplays final : public QObject {
public:
    // Follows the screens from now on. Main thread.
    DeviceDisplays();

    // Any thread.
    std::vector<triggers::Rect> Bounds() const;

private:
    void follow(QScreen* screen);
    void refresh();

    mutable std::mutex mu;
    std::vector<triggers::Rect> bounds;  // guarded by mu
};

}  // namespace vantrel::hands_free
