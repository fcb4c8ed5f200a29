// While the recorder records, every key pressed in its window goes to the recorder first,
// whichever child has the focus, and the window's own shortcuts (Escape and Ctrl+W hide it)
// stay quiet. Only then is anything installed: an idle window costs no event filtering.
#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/hotkey/recorder.h"

namespace vantrel::hotkey {

class KeyCapture final : public QObject {
public:
    // window: the recorder's top-level window. passThrough: the one combination left to the
    // window's shortcuts even while recording (its quit key). taken runs after each press the
    // recorder took, so the window can show what became of the recording.
    KeyCapture(QWidget* window, Recorder& recorder, QKeyCombination passThrough, std::function<void()> taken);
    ~KeyCapture() override;

    // Captures while the recorder records and stops when it does not. Call after anything
    // that may have begun or ended a recording.
    void Sync();
    bool Capturing() const { return capturing; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(QObject* receiver) const;

    QPointer<QWidget> window;
    Recorder& recorder;
    QKeyCombination passThrough;
    std::function<void()> taken;
    bool capturing = false;
};

}  // namespace vantrel::hotkey
