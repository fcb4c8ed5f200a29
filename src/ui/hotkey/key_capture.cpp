#include "ui/hotkey/key_capture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

#include "ui/hotkey/qt_keys.h"

namespace vantrel::hotkey {

KeyCapture::KeyCapture(QWidget* w, Recorder& r, QKeyCombination pass, std::function<void()> onTaken)
    : QObject(w), window(w), recorder(r), passThrough(pass), taken(std::move(onTaken)) {}

KeyCapture::~KeyCapture() {
    if (capturing) QCoreApplication::instance()->removeEventFilter(this);
}

void KeyCapture::Sync() {
    const bool want = recorder.Recording();
    if (want == capturing) return;
    capturing = want;
    // On the application, not the window: a key goes to the focused child first, and the
    // shortcut check goes to the window's focus object before any widget sees the key.
    if (capturing)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyCapture::inWindow(QObject* receiver) const {
    if (window == nullptr) return false;
    if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver)->window() == window;
    // With no focused child the shortcut check goes to the native window itself.
    return receiver->isWindowType() && receiver == window->windowHandle();
}

bool KeyCapture::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    if (!inWindow(watched)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->keyCombination() == passThrough) return false;
    if (type == QEvent::ShortcutOverride) {
        // Accepted: no shortcut fires, and the press comes to the filter as a key press.
        event->accept();
        return true;
    }
    if (!recorder.Poll(ModifiersOf(key->modifiers()), KeyOf(key->key(), key->modifiers()),
                       key->isAutoRepeat()))
        return false;
    event->accept();
    Sync();
    if (taken) taken();
    return true;
}

}  // namespace vantrel::hotkey
