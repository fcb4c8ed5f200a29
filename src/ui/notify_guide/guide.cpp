#include "ui/notify_guide/guide.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "core/debug/debug.h"
#include "core/i18n/translate.h"
#include "core/log/log.h"
#include "ui/main_thread/main_thread.h"

namespace vantrel::guide {
namespace {

QString qs(const char* key) {
    return QString::fromStdString(i18n::T(key));
}

// The buttons as the user sees them, left to right once the box is laid out. The debug log
// is the one place that tells it where the box's insides cannot be inspected (a Windows
// build under Wine).
void logButtonOrder(const QMessageBox& box) {
    QList<QAbstractButton*> buttons = box.buttons();
    std::stable_sort(buttons.begin(), buttons.end(), [](const QAbstractButton* a, const QAbstractButton* b) {
        return a->mapToGlobal(QPoint(0, 0)).x() < b->mapToGlobal(QPoint(0, 0)).x();
    });
    std::string line = "guide: shown with the buttons";
    for (const QAbstractButton* b : buttons)
        line += " [" + b->text().toStdString() + "]";
    log::Write(line);
}

}  // namespace

Choice ShowDialog(QWidget* parent) {
    QMessageBox box(QMessageBox::Information, qs("notify.guide.title"), qs("notify.guide.body.windows"),
                    QMessageBox::NoButton, parent);
    // Action buttons keep the order they are added in, whatever the desktop's button layout.
    QPushButton* open = box.addButton(qs("notify.guide.btn.settings"), QMessageBox::ActionRole);
    QPushButton* dismiss = box.addButton(qs("notify.guide.btn.dismiss"), QMessageBox::ActionRole);
    box.setDefaultButton(open);
    if (debug::Enabled()) QTimer::singleShot(0, &box, [&box] { logButtonOrder(box); });
    box.exec();
    if (box.clickedButton() == open) return ChoiceOpenSettings;
    if (box.clickedButton() == dismiss) return ChoiceDismiss;
    return ChoiceNone;
}

Guide::Guide(Options options) : opts(std::move(options)) {}

Guide::~Guide() {
    task.request_stop();
    if (task.joinable()) task.join();
}

bool Guide::dismissed() const {
    return opts.Session == nullptr || opts.Session->Config().NotifGuideDismissed;
}

void Guide::MaybeShow() {
    if (dismissed()) return;
    if (!opts.Parent || opts.Parent() == nullptr) return;
    bool idle = false;
    if (!checking.compare_exchange_strong(idle, true)) return;
    if (task.joinable()) task.join();  // the previous check has ended: checking was false
    task = std::jthread([this](std::stop_token stop) {
        // Unknown or allowed never shows the guide: it does not nag on a guess.
        if (opts.ShouldPrompt && opts.ShouldPrompt()) ui::RunOnMainAndWait(stop, [this] { showOnMain(); });
        checking.store(false);
    });
}

void Guide::showOnMain() {
    QWidget* parent = opts.Parent ? opts.Parent() : nullptr;
    if (parent == nullptr || (opts.Quitting && opts.Quitting()) || busy) return;
    if (dismissed()) return;  // dismissed while the check ran
    busy = true;
    const Choice choice = opts.RunDialog ? opts.RunDialog(parent) : ShowDialog(parent);
    busy = false;
    if (choice == ChoiceOpenSettings && opts.OpenSettings) opts.OpenSettings();
    if (choice == ChoiceDismiss) opts.Session->DismissNotifGuide();
}

}  // namespace vantrel::guide
