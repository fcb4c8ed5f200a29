#include "ui/reminder/badge.h"

#include <QPainter>
#include <cmath>

namespace vantrel::reminder {
namespace {

constexpr int kSide = 176;
constexpr int kFigure = 120;

}  // namespace

Badge::Badge(QImage image, QWidget* parent) : QWidget(parent), figure(std::move(image)) {
    setFixedSize(kSide, kSide);
}

void Badge::SetColor(const QColor& c) {
    if (c == color) return;
    color = c;
    update();
}

void Badge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(rect());

    const qreal ratio = devicePixelRatioF();
    if (scaled.isNull() || scaledRatio != ratio) {
        const int side = static_cast<int>(std::lround(kFigure * ratio));
        scaled = QPixmap::fromImage(figure.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        scaled.setDevicePixelRatio(ratio);
        scaledRatio = ratio;
    }
    const QSizeF size = scaled.deviceIndependentSize();
    painter.drawPixmap(QPointF((kSide - size.width()) / 2, (kSide - size.height()) / 2), scaled);
}

}  // namespace vantrel::reminder
