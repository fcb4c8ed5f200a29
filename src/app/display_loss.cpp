#include "app/display_loss.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace vantrel::app {
namespace {

std::mutex watchMu;
std::function<void()> watchKeep;  // guarded by watchMu
// Read by whichever thread a message comes from.
std::atomic<QtMessageHandler> previousHandler{nullptr};
std::atomic<bool> kept{false};

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && SaysDisplayConnectionBroke(message) && !kept.exchange(true)) {
        std::function<void()> keep;
        {
            std::lock_guard lock(watchMu);
            keep = watchKeep;
        }
        if (keep) keep();
    }
    // With no handler of anyone's, the toolkit hands back its default one; null only in the
    // moment before that answer is stored, when the line is written as the default would.
    if (const QtMessageHandler previous = previousHandler.load(); previous != nullptr) {
        previous(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

}  // namespace

bool SaysDisplayConnectionBroke(const QString& message) {
    // The xcb platform's words (its reader found the connection gone), and those of Xlib's
    // fatal error handler where the toolkit put it to use.
    return message.startsWith(QStringLiteral("The X11 connection broke"));
}

DisplayLossWatch::DisplayLossWatch(std::function<void()> keep) {
    {
        std::lock_guard lock(watchMu);
        watchKeep = std::move(keep);
    }
    kept = false;
    previousHandler = qInstallMessageHandler(onMessage);
}

DisplayLossWatch::~DisplayLossWatch() {
    qInstallMessageHandler(previousHandler.load());
    std::lock_guard lock(watchMu);
    watchKeep = nullptr;
}

}  // namespace vantrel::app
