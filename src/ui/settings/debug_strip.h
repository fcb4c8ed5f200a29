// The debug rows under the Edge Pulse checkbox: a percentage the strip shows instead of
// the live progress, and a button that goes back to the live progress.
#pragma once

#include <QWidget>

#include "ui/settings/control_state.h"
#include "ui/settings/settings_options.h"

class QLabel;
class QSlider;

namespace vantrel::settings {

class DebugStrip final : public QWidget {
public:
    DebugStrip(const Options& opts, Controls& controls);
    void Sync();

private:
    void showPercent(int pct);

    const Options& opts;
    Controls& controls;
    QSlider* slider;
    QLabel* percent;
};

}  // namespace vantrel::settings
