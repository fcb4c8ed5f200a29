#include "ui/appicon/app_icon.h"

#include <QImageReader>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <functional>

namespace vantrel::appicon {
namespace {

// The corner radius of the chip as a share of its side; the artwork's own face is rounded
// the same way, so the clip follows its edge.
constexpr qreal kCornerShare = 0.2237;

// Paints at paint time, so the pixmap matches the screen the widget is on. The artwork
// (4 MiB decoded) is decoded only to draw the chip's pixmap and let go right after.
class ChipWidget : public QWidget {
public:
    ChipWidget(std::function<QImage()> source, int size, QWidget* parent)
        : QWidget(parent), source(std::move(source)) {
        setFixedSize(size, size);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const qreal ratio = devicePixelRatioF();
        if (cached.isNull() || cachedRatio != ratio) {
            cached = RoundedCover(source(), width(), ratio);
            cachedRatio = ratio;
        }
        QPainter(this).drawPixmap(0, 0, cached);
    }

private:
    std::function<QImage()> source;
    QPixmap cached;
    qreal cachedRatio = 0;
};

const QString kIconPath = QStringLiteral(":/vantrel/icons/vantrel-1024.png");

}  // namespace

QImage Image() {
    return QImage(kIconPath);
}

QPixmap RoundedCover(const QImage& image, int size, qreal devicePixelRatio) {
    if (image.isNull() || size <= 0) return {};
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int side = static_cast<int>(std::lround(size * ratio));

    // Cover: the shorter side fills the square, the longer one is cut evenly at both ends.
    const QImage scaled = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect source((scaled.width() - side) / 2, (scaled.height() - side) / 2, side, side);

    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    // Filling the rounded square with the image as a brush gives anti-aliased corners,
    // which a clip path would not.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(scaled.copy(source)));
    const qreal radius = side * kCornerShare;
    painter.drawRoundedRect(QRectF(0, 0, side, side), radius, radius);
    painter.end();

    QPixmap pixmap = QPixmap::fromImage(out);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QWidget* Chip(int size, QWidget* parent) {
    // The header alone tells whether the artwork can be drawn.
    if (size <= 0 || !QImageReader(kIconPath).canRead()) return nullptr;
    return new ChipWidget(&Image, size, parent);
}

QWidget* ChipFor(const QImage& image, int size, QWidget* parent) {
    if (image.isNull() || size <= 0) return nullptr;
    return new ChipWidget([image] { return image; }, size, parent);
}

}  // namespace vantrel::appicon
