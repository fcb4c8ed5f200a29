#include "ui/settings/debug_strip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/debug/debug.h"
#include "core/i18n/translate.h"
#include "ui/settings/settings_theme.h"

namespace vantrel::settings {
namespace {

constexpr int kMaxPercent = 260;

}  // namespace

DebugStrip::DebugStrip(const Options& options, Controls& state)
    : opts(options),
      controls(state),
      slider(new QSlider(Qt::Horizontal)),
      percent(theme::MakeLabel("", theme::kSmallPx, false, true)) {
    slider->setObjectName("dbg_edge_pct");
    slider->setRange(0, kMaxPercent);
    percent->setFixedWidth(44);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* sliderRow = new QHBoxLayout;
    sliderRow->setSpacing(8);
    sliderRow->addWidget(slider, 1);
    sliderRow->addWidget(percent);

    auto* live = new QPushButton(theme::Qs(i18n::T("debug.edge_pulse_pct.live")));
    live->setObjectName("dbg_edge_live");
    auto* liveRow = new QHBoxLayout;
    liveRow->setSpacing(8);
    liveRow->addWidget(theme::MakeLabel(i18n::T("debug.edge_pulse_pct"), theme::kSmallPx, false, true));
    liveRow->addWidget(live);
    liveRow->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(4);
    column->addLayout(sliderRow);
    column->addLayout(liveRow);

    connect(slider, &QSlider::valueChanged, this, [this](int pct) {
        controls.edgePulseDebugPct = pct;
        showPercent(pct);
        debug::SetEdgePulsePercent(std::max(0, pct));
        if (opts.RepaintEdgePulse) opts.RepaintEdgePulse();
    });
    // The slider stays where it was: only the strip goes back to the live progress.
    connect(live, &QPushButton::clicked, this, [this] {
        debug::ClearEdgePulsePercent();
        if (opts.RepaintEdgePulse) opts.RepaintEdgePulse();
    });
    Sync();
}

void DebugStrip::Sync() {
    const double pos = std::clamp(std::round(controls.edgePulseDebugPct), 0.0, double(kMaxPercent));
    const QSignalBlocker quiet(slider);
    slider->setValue(static_cast<int>(pos));
    showPercent(static_cast<int>(pos));
}

void DebugStrip::showPercent(int pct) {
    percent->setText(QString::number(pct) + QLatin1Char('%'));
}

}  // namespace vantrel::settings
