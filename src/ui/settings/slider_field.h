// A step slider over an option table with the option's name under it: the field that the
// Focus target, repeat interval and unlock delay rows share.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QSlider;

namespace vantrel::settings {

class SliderField final : public QWidget {
public:
    using LabelAt = std::function<std::string(int index)>;
    using OnMoved = std::function<void(int index)>;

    // count stops, 0..count-1; onMoved runs only for the user's moves.
    SliderField(int count, LabelAt labelAt, OnMoved onMoved);

    // Shows the stop nearest the position (halves away from zero, clamped), silently.
    void SetPosition(double index);
    QSlider* Slider() const { return slider; }
    QLabel* ValueLabel() const { return value; }

private:
    void showValue(int index);

    QSlider* slider;
    QLabel* value;
    LabelAt labelAt;
};

}  // namespace vantrel::settings
