#include "ui/settings/slider_field.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/settings/settings_theme.h"

namespace vantrel::settings {

SliderField::SliderField(int count, LabelAt labelAt, OnMoved onMoved)
    : slider(new QSlider(Qt::Horizontal)),
      value(theme::MakeLabel("", theme::kSmallPx, false, true)),
      labelAt(std::move(labelAt)) {
    slider->setRange(0, std::max(0, count - 1));
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::NoTicks);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(slider);
    column->addWidget(value);
    connect(slider, &QSlider::valueChanged, this, [this, onMoved = std::move(onMoved)](int index) {
        showValue(index);
        if (onMoved) onMoved(index);
    });
    showValue(0);
}

void SliderField::SetPosition(double index) {
    const double rounded = std::isnan(index) ? 0 : std::round(index);
    const int stop = static_cast<int>(std::clamp(rounded, 0.0, static_cast<double>(slider->maximum())));
    const QSignalBlocker quiet(slider);
    slider->setValue(stop);
    showValue(stop);
}

void SliderField::showValue(int index) {
    value->setText(theme::Qs(labelAt(index)));
}

}  // namespace vantrel::settings
