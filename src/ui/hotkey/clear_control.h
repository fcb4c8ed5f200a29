// The small square beside the record control that removes the stored shortcut (and ends a
// recording). Disabled while there is nothing to remove.
#pragma once

#include <QAbstractButton>
#include <functional>

#include "core/hotkey/recorder.h"

namespace vantrel::hotkey {

class ClearControl final : public QAbstractButton {
public:
    // changed runs after each click, once the recorder has cleared the shortcut.
    ClearControl(Recorder& recorder, std::function<void()> changed, QWidget* parent = nullptr);

    // Enabled when a shortcut is stored or a recording is under way.
    void Sync();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Recorder& recorder;
    std::function<void()> changed;
};

}  // namespace vantrel::hotkey
