// The status block under the header: the big Focus/Break switch, the current mode and the
// elapsed time of the running segment.
#pragma once

#include <QWidget>
#include <functional>

#include "core/timer/snapshot.h"

class QLabel;
class QPushButton;

namespace vantrel::settings {

class StatusBlock final : public QWidget {
public:
    explicit StatusBlock(std::function<void()> onToggle);
    void Update(Instant now, const timer::Snapshot& snapshot);

private:
    QPushButton* toggle;
    QLabel* mode;
    QLabel* elapsed;
};

}  // namespace vantrel::settings
