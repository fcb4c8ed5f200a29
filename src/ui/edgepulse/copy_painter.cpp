#include "ui/edgepulse/copy_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/edgepulse/text_shadow.h"
#include "ui/palette/qt_color.h"

namespace vantrel::edgepulse {

namespace {

// The column that holds the numbers.
constexpr qreal kPadTop = kCopyPaddingVertical, kPadBottom = kCopyPaddingVertical;
constexpr qreal kPadSide = kCopyPaddingHorizontal, kGap = kCopyGap;

QFont fontOf(int pixelSize, bool bold) {
    QFont f;
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

}  // namespace

const CopyPainter::Shadow& CopyPainter::shadowOf(const Key& key) {
    if (auto found = shadows.find(key); found != shadows.end()) return found->second;
    const auto& [text, pixelSize, bold, dpr] = key;
    const QFont font = fontOf(pixelSize, bold);
    const QFontMetricsF metrics(font);
    // Room for the blur on every side, in device pixels.
    const int reach = BlurReach(static_cast<float>(kCopyShadowBlur * dpr));
    const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(text) * dpr)) + 2 * reach + 2;
    const int height = static_cast<int>(std::ceil(metrics.height() * dpr)) + 2 * reach;
    const qreal margin = reach / dpr;

    QImage coverage(width, height, QImage::Format_Alpha8);
    coverage.setDevicePixelRatio(dpr);
    coverage.fill(Qt::transparent);
    {
        QPainter p(&coverage);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(margin, margin + metrics.ascent()), text);
    }
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(&mask[static_cast<std::size_t>(y) * width], coverage.constScanLine(y),
                    static_cast<std::size_t>(width));
    BlurCoverage(mask, width, height, static_cast<float>(kCopyShadowBlur * dpr));

    // Premultiplied black: only the alpha byte is set.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = static_cast<std::uint32_t>(mask[static_cast<std::size_t>(y) * width + x]) << 24;
    }
    ++blurs;
    return shadows.emplace(key, Shadow{image, QPointF(-margin, -margin)}).first->second;
}

void CopyPainter::Paint(QPainter& painter, const std::vector<CopyLine>& lines, const QRectF& element) {
    const qreal dpr = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    std::map<Key, Shadow> kept;
    if (!lines.empty()) {
        qreal height = kPadTop + kPadBottom;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            height +=
                QFontMetricsF(fontOf(lines[i].PixelSize, lines[i].Bold)).height() + lines[i].PaddingBelow;
            if (i > 0) height += kGap;
        }
        qreal y = element.top() + (element.height() - height) / 2 + kPadTop;
        const QRectF column = element.adjusted(kPadSide, 0, -kPadSide, 0);
        for (const CopyLine& line : lines) {
            const QFont font = fontOf(line.PixelSize, line.Bold);
            const QFontMetricsF metrics(font);
            const QString text = QString::fromStdString(line.Text);
            // Centred on the column; a text wider than it overhangs both sides alike.
            const QPointF topLeft(column.left() + (column.width() - metrics.horizontalAdvance(text)) / 2, y);

            const Key key{text, line.PixelSize, line.Bold, dpr};
            const Shadow& shadow = shadowOf(key);
            kept.insert({key, shadow});
            painter.save();
            painter.setOpacity(painter.opacity() * line.ShadowColor.A / 255.0);
            painter.drawImage(topLeft + QPointF(0, kCopyShadowOffsetY) + shadow.origin, shadow.image);
            painter.restore();

            painter.setFont(font);
            painter.setPen(ui::ToQColor(line.Color));
            painter.drawText(topLeft + QPointF(0, metrics.ascent()), text);
            y += metrics.height() + line.PaddingBelow + kGap;
        }
    }
    shadows.swap(kept);
}

}  // namespace vantrel::edgepulse
