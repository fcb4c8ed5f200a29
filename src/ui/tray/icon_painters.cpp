#include "ui/tray/icon_painters.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <memory>

#include "ui/tray/svg_path_data.h"

#ifdef VANTREL_HAVE_QT_SVG
#include <QSvgRenderer>
#endif

namespace vantrel::tray {
namespace {

QImage blank(int px) {
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

std::optional<IconPainter> PathIconPainter(const IconDrawing& drawing) {
    QPainterPath outline;
    for (const IconCircle& c : drawing.circles)
        outline.addEllipse(QPointF(c.cx, c.cy), c.r, c.r);
    for (std::string_view d : drawing.paths) {
        std::optional<QPainterPath> path = ParseSvgPathData(d);
        if (!path) return std::nullopt;
        outline.addPath(*path);
    }
    return [outline](int px, const QColor& color) {
        QImage image = blank(px);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(px / kIconGrid, px / kIconGrid);
        painter.setPen(QPen(color, kIconStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
        return image;
    };
}

#ifdef VANTREL_HAVE_QT_SVG
std::optional<IconPainter> SvgIconPainter(const IconDrawing& drawing) {
    // Parsed once with currentColor as it stands; each image is then tinted, so one
    // renderer serves every colour the palette asks for.
    auto renderer = std::make_shared<QSvgRenderer>(SvgDocument(drawing));
    if (!renderer->isValid()) return std::nullopt;
    return [renderer](int px, const QColor& color) {
        QImage image = blank(px);
        QPainter painter(&image);
        renderer->render(&painter, QRectF(0, 0, px, px));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
        return image;
    };
}
#endif

std::optional<IconPainter> NativeIconPainter(const IconDrawing& drawing) {
#ifdef VANTREL_HAVE_QT_SVG
    return SvgIconPainter(drawing);
#else
    return PathIconPainter(drawing);
#endif
}

}  // namespace vantrel::tray
