#include "history/kept_history.h"

namespace vantrel::history {

// The windows that ask tell the user, and log, what failed.
std::function<void(HistoryView::Rows)> KeptHistory::onMain(std::function<void(Rows)> done) const {
    return [post = toMain, done = std::move(done)](Rows rows) {
        post([done, rows = std::move(rows)] { done(rows); });
    };
}

void KeptHistory::ReadHistory(Instant from, Instant to, std::function<void(Rows)> done) {
    keeper.Read(from, to, onMain(std::move(done)));
}

void KeptHistory::ReadAllHistory(std::function<void(Rows)> done) {
    keeper.ReadAll(onMain(std::move(done)));
}

void KeptHistory::ClearHistory(std::function<void(Error)> done) {
    keeper.Clear([post = toMain, done = std::move(done)](Error e) { post([done, e] { done(e); }); });
}

}  // namespace vantrel::history
