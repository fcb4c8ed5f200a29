#include "ui/reminder/fullscreen.h"

#include <QMetaObject>

#include "core/i18n/translate.h"
#include "ui/main_thread/main_thread.h"
#include "ui/reminder/prompt_window.h"

namespace vantrel::reminder {
namespace {

const Clock& clockOf(const FullscreenOptions& opts) {
    static const SystemClock system;
    return opts.Clock != nullptr ? *opts.Clock : system;
}

}  // namespace

Fullscreen::Fullscreen(FullscreenOptions o) : opts(std::move(o)), clock(clockOf(opts)) {}

Fullscreen::~Fullscreen() = default;

void Fullscreen::EnsureWindow() {
    if (win == nullptr)
        win = std::make_unique<PromptWindow>(opts.Session, clock, opts.Quitting, opts.ShownOrHidden,
                                             opts.Snooze);
}

bool Fullscreen::onMain(std::function<void()> step) {
    // A caller that gave up waiting leaves its step queued; once the stop is requested the
    // step no longer runs, so no prompt opens while the program is ending.
    if (opts.Stop.stop_requested()) return false;
    return ui::RunOnMainAndWait(
        opts.Stop, [guard = std::weak_ptr<int>(alive), stop = opts.Stop, step = std::move(step)] {
            if (!guard.expired() && !stop.stop_requested()) step();
        });
}

bool Fullscreen::Present() {
    return onMain([this] {
        EnsureWindow();
        // Whole screens, not their work areas: the prompt covers the taskbar too. The content
        // goes where the user is looking, which the pointer tells best.
        win->Present(PointerScreen());
    });
}

void Fullscreen::HideOnMain() {
    onMain([this] { Hide(); });
}

void Fullscreen::Hide() {
    if (win != nullptr) win->hide();
}

bool Fullscreen::Visible() const {
    return win != nullptr && win->isVisible();
}

bool Fullscreen::Covers(const QRect& area) const {
    if (!Visible()) return false;
    if (win->geometry().contains(area)) return true;
    for (const QWidget* cover : win->Covers())
        if (cover->geometry().contains(area)) return true;
    return false;
}

void Fullscreen::Repaint(Instant now, const timer::Snapshot& s) {
    if (Visible()) win->Frame(now, s);
}

void Fullscreen::RefreshLocale() {
    if (win == nullptr) return;
    win->setWindowTitle(QString::fromStdString(i18n::T("break.fullscreen.title")));
    QMetaObject::invokeMethod(
        win.get(), [w = win.get()] { w->Frame(); }, Qt::QueuedConnection);
}

QWidget* Fullscreen::Window() const {
    return win.get();
}

}  // namespace vantrel::reminder
