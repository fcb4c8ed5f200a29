// The update check window: one row per feed (official and the China-mainland mirror) with
// its status and an Update button, a summary line and OK. It shows what it is given
// (Render) and reports what the user asks; the update check decides everything else.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/updater/route_state.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vantrel::updater {

struct CheckWindowHooks {
    std::function<void()> Dismiss;                // OK, Escape or a close request: cancel and hide
    std::function<void(updater::Route)> Install;  // an enabled Update button
    std::function<void()> Quit;                   // Ctrl+Q
    std::function<bool()> Quitting;               // a close request then closes for real
};

// What one frame shows: the check (none: both rows checking) and the identity of the view.
struct CheckWindowModel {
    std::uint64_t epoch = 0;
    std::optional<updater::CheckState> state;
    std::string appName;
    std::string appVersion;
};

class CheckWindow : public QWidget {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 220;

    explicit CheckWindow(CheckWindowHooks hooks, QWidget* parent = nullptr);

    // Rebuilds every text and button from the model in the current locale. A new epoch
    // (a new check, a new language) drops the focus the old view had.
    void Render(const CheckWindowModel& model);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        QLabel* caption = nullptr;
        QLabel* status = nullptr;
        QPushButton* install = nullptr;
    };
    Row addRow(QVBoxLayout* into, const char* route, updater::Route which);
    void renderRow(Row& row, const char* captionKey, int phase, const std::string& version);

    CheckWindowHooks hooks;
    QLabel* title = nullptr;
    QLabel* summary = nullptr;
    Row official;
    Row domestic;
    QPushButton* dismiss = nullptr;
    std::optional<std::uint64_t> shownEpoch;
};

}  // namespace vantrel::updater
