#include "ui/edgepulse/draw_list_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ui/palette/qt_color.h"

namespace vantrel::edgepulse {

namespace {

QRectF qrect(const RectF& r) {
    return QRectF(r.X, r.Y, r.W, r.H);
}

QPainterPath qpath(const Path& shape) {
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    for (const PathElement& e : shape) {
        switch (e.Op) {
            case PathElement::Kind::Move:
                p.moveTo(e.To.X, e.To.Y);
                break;
            case PathElement::Kind::Line:
                p.lineTo(e.To.X, e.To.Y);
                break;
            case PathElement::Kind::Cubic:
                p.cubicTo(e.C1.X, e.C1.Y, e.C2.X, e.C2.Y, e.To.X, e.To.Y);
                break;
            case PathElement::Kind::Close:
                p.closeSubpath();
                break;
        }
    }
    return p;
}

QLinearGradient vertical(const DrawOp& op) {
    QLinearGradient g(0, op.GradientTop, 0, op.GradientBottom);
    g.setColorAt(0, ui::ToQColor(op.Color));
    g.setColorAt(1, ui::ToQColor(op.Color2));
    return g;  // padded: the end colours hold beyond both ends
}

// Bands meet at fractional heights: smoothed, each would leave its edge row partly
// covered and a faint seam of the track would show between them. Square fills are snapped
// to whole pixels instead, each edge to the nearest one, so that neighbours share it; the
// silhouette's clip still smooths the outline.
void squareFill(QPainter& painter, const QRectF& r, const QBrush& brush) {
    const QPoint topLeft(static_cast<int>(std::lround(r.left())), static_cast<int>(std::lround(r.top())));
    const QPoint bottomRight(static_cast<int>(std::lround(r.right())),
                             static_cast<int>(std::lround(r.bottom())));
    const QRect pixels(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
    if (pixels.isEmpty()) return;
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(pixels, brush);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
}

}  // namespace

void PaintDrawList(QPainter& painter, const DrawList& ops) {
    for (const DrawOp& op : ops) {
        switch (op.Op) {
            case DrawOp::Kind::Save:
                painter.save();
                break;
            case DrawOp::Kind::Restore:
                painter.restore();
                break;
            case DrawOp::Kind::ClipRect:
                painter.setClipRect(qrect(op.Rect), Qt::IntersectClip);
                break;
            case DrawOp::Kind::ClipPath:
                painter.setClipPath(qpath(op.Shape), Qt::IntersectClip);
                break;
            case DrawOp::Kind::FillRect:
                if (op.Radius > 0) {
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(ui::ToQColor(op.Color));
                    painter.drawRoundedRect(qrect(op.Rect), op.Radius, op.Radius);
                } else {
                    squareFill(painter, qrect(op.Rect), ui::ToQColor(op.Color));
                }
                break;
            case DrawOp::Kind::GradientRect:
                squareFill(painter, qrect(op.Rect), vertical(op));
                break;
            case DrawOp::Kind::GradientPath:
                painter.fillPath(qpath(op.Shape), vertical(op));
                break;
        }
    }
}

}  // namespace vantrel::edgepulse
