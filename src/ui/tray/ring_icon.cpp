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

    // Scaled as the toolkit's own pixmap engine scales, so that a tray drawing the icon
    // smaller than the frame (an XEmbed host's narrower slot) shows the same pixels it did.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QSize fits = fitted(size);
        if (fits == frame.size()) return frame;
        return frame.scaled(fits, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return fitted(size); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {frame.size()}; }
    QIconEngine* clone() const override { return new RingIconEngine(frame); }
    QString key() const override { return QStringLiteral("vantrel-ring"); }

private:
    // The frame's size, made smaller to fit within size if need be; never enlarged.
    QSize fitted(const QSize& size) const {
        QSize fits = frame.size();
        if (fits.width() > size.width() || fits.height() > size.height())
            fits.scale(size, Qt::KeepAspectRatio);
        return fits;
    }

    QPixmap frame;
};

}  // namespace

QIcon RingIcon(const icon::RgbaImage& ring) {
    const QImage view(ring.Pixels.data(), ring.Size, ring.Size, ring.Size * 4, QImage::Format_RGBA8888);
    // fromImage copies the pixels, so the icon outlives the ring's buffer.
    return QIcon(new RingIconEngine(QPixmap::fromImage(view)));
}

}  // namespace vantrel::tray
