#include "app/kept_history.h"

#include "ui/main_thread/main_thread.h"

namespace vantrel::app {
namespace {

// The windows that ask tell the user, and log, what failed.
std::function<void(session::HistoryView::Rows)> onMain(std::function<void(session::HistoryView::Rows)> done) {
    return [done = std::move(done)](session::HistoryView::Rows rows) {
        ui::PostToMain([done, rows = std::move(rows)] { done(rows); });
    };
}

}  // namespace

void KeptHistory::ReadHistory(Instant from, Instant to, std::function<void(Rows)> done) {
    keeper.Read(from, to, onMain(std::move(done)));
}

void KeptHistory::ReadAllHistory(std::function<void(Rows)> done) {
    keeper.ReadAll(onMain(std::move(done)));
}

void KeptHistory::ClearHistory(std::function<void(Error)> done) {
    keeper.Clear([done = std::move(done)](Error e) { ui::PostToMain([done, e] { done(e); }); });
}

}  // namespace vantrel::app
