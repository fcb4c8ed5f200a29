#include "ui/winplace/hide_on_blur.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace vantrel::winplace {
namespace {

class BlurCloseFilter : public QObject {
public:
    BlurCloseFilter(QWidget* window, std::function<bool()> quitting, std::function<void()> hide)
        : QObject(window), window(window), quitting(std::move(quitting)), hide(std::move(hide)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window) return false;
        switch (event->type()) {
            case QEvent::WindowDeactivate:
                // A window that has just been hidden or closed loses activation too.
                if (!window->isHidden() && !activeIsOwnChild()) hide();
                return false;
            case QEvent::Close:
                if (quitting && quitting()) return false;
                event->ignore();
                hide();
                return true;
            default:
                return false;
        }
    }

private:
    // Qt names the newly active window before it tells the old one it lost activation.
    // QWidget::isAncestorOf stops at window borders, so the parent chain is walked here.
    bool activeIsOwnChild() const {
        const QWidget* active = QApplication::activeWindow();
        if (active == nullptr || active == window) return false;
        for (const QWidget* w = active->parentWidget(); w != nullptr; w = w->parentWidget()) {
            if (w == window) return true;
        }
        return false;
    }

    QWidget* window;
    std::function<bool()> quitting;
    std::function<void()> hide;
};

}  // namespace

void HideOnBlurAndClose(QWidget* window, std::function<bool()> quitting, std::function<void()> hide) {
    if (window == nullptr) return;
    if (!hide) hide = [window] { window->hide(); };
    window->installEventFilter(new BlurCloseFilter(window, std::move(quitting), std::move(hide)));
}

}  // namespace vantrel::winplace
