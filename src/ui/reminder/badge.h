// The round green badge that holds the stretching figure on the break prompt: 176 px
// across, the figure scaled into its middle 120 px.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace vantrel::reminder {

class Badge final : public QWidget {
public:
    Badge(QImage figure, QWidget* parent = nullptr);

    void SetColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage figure;
    QColor color;
    // The figure at 120 px for the screen's pixel ratio, scaled once rather than per frame.
    QPixmap scaled;
    qreal scaledRatio = 0;
};

}  // namespace vantrel::reminder
