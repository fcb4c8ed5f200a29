#include "ui/tray/ring_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace vantrel::tray {

namespace {

// Hands out the one frame it holds without the toolkit's pixmap cache: the default engine
// files the pixmap of every new icon there as it is painted, so a ring that moves every
// few seconds would fill the cache (10 MiB) with frames nobody asks for again.
class RingIconEngine final : public QIconEngine {
public:
    explicit RingIconEngine(QPixmap frame) : frame(std::move(frame)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(rect, frame);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (size == frame.size()) return frame;
        return frame.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return frame.size().scaled(size, Qt::KeepAspectRatio);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {frame.size()}; }
    QIconEngine* clone() const override { return new RingIconEngine(frame); }
    QString key() const override { return QStringLiteral("vantrel-ring"); }

private:
    QPixmap frame;
};

}  // namespace

QIcon RingIcon(const icon::RgbaImage& ring) {
    const QImage view(ring.Pixels.data(), ring.Size, ring.Size, ring.Size * 4, QImage::Format_RGBA8888);
    // fromImage copies the pixels, so the icon outlives the ring's buffer.
    return QIcon(new RingIconEngine(QPixmap::fromImage(view)));
}

}  // namespace vantrel::tray
