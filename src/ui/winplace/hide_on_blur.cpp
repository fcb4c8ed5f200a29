#include "ui/winplace/hide_on_blur.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace vantrel::winplace {
namespace {

class BlurCloseFilter : public QObject {
public:
    BlurCloseFilter(QWidget* window, std::function<bool()> quitting, std::function<void()> hide)
        : QObject(window), window_(window), quitting_(std::move(quitting)), hide_(std::move(hide)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        switch (event->type()) {
            case QEvent::WindowDeactivate:
                // A window that has just been hidden or closed loses activation too.
                if (!window_->isHidden() && !activeIsOwnChild()) hide_();
                return false;
            case QEvent::Close:
                if (quitting_ && quitting_()) return false;
                event->ignore();
                hide_();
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
        if (active == nullptr || active == window_) return false;
        for (const QWidget* w = active->parentWidget(); w != nullptr; w = w->parentWidget()) {
            if (w == window_) return true;
        }
        return false;
    }

    QWidget* window_;
    std::function<bool()> quitting_;
    std::function<void()> hide_;
};

}  // namespace

void HideOnBlurAndClose(QWidget* window, std::function<bool()> quitting, std::function<void()> hide) {
    if (window == nullptr) return;
    if (!hide) hide = [window] { window->hide(); };
    window->installEventFilter(new BlurCloseFilter(window, std::move(quitting), std::move(hide)));
}

}  // namespace vantrel::winplace
