// The wide button of the hotkey recorder: the stored shortcut as key chips, "Click to
// record" without one, and the accent-coloured prompt while recording. A click begins a
// recording, or cancels the one under way.
#pragma once

#include <QAbstractButton>
#include <functional>
#include <string>

#include "core/hotkey/recorder.h"

class QHBoxLayout;

namespace vantrel::hotkey {

class RecordControl final : public QAbstractButton {
public:
    // changed runs after each click, once the recorder has begun or ended its recording.
    RecordControl(Recorder& recorder, std::function<void()> changed, QWidget* parent = nullptr);

    // Shows the recorder's state and stored shortcut again.
    void Sync();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeRow();

    Recorder& recorder;
    std::function<void()> changed;
    QWidget* viewport;  // clips the chips to the padded inside
    QWidget* row;
    QHBoxLayout* chips;
    // What is shown, so that an unchanged state keeps its chip widgets (and their tooltips).
    bool shownRecording = false;
    std::string shownShortcut;
    bool shown = false;
    bool hasChips = false;
};

}  // namespace vantrel::hotkey
