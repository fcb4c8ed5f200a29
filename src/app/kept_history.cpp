#include "app/kept_history.h"

#include "core/log/log.h"
#include "ui/main_thread/main_thread.h"

namespace vantrel::app {
namespace {

std::function<void(session::HistoryView::Rows)> onMain(std::function<void(session::HistoryView::Rows)> done) {
    return [done = std::move(done)](session::HistoryView::Rows rows) {
        if (!rows.ok()) log::Write(rows.error.Message());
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
    keeper.Clear([done = std::move(done)](Error e) {
        log::Write(e ? e.Message() : "history cleared");
        ui::PostToMain([done, e] { done(e); });
    });
}

}  // namespace vantrel::app
