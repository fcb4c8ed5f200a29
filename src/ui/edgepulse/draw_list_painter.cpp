#include "ui/edgepulse/draw_list_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vantrel::edgepulse {

namespace {

// The column that holds the numbers.
constexpr qreal kPadTop = 10, kPadBottom = 10, kPadSide = 6, kGap = 4;

QColor qcolor(Rgba c) {
    return QColor(c.R, c.G, c.B, c.A);
}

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
    g.setColorAt(0, qcolor(op.Color));
    g.setColorAt(1, qcolor(op.Color2));
    return g;  // padded: the end colours hold beyond both ends
}

QFont lineFont(const CopyLine& line) {
    QFont f;
    f.setPixelSize(line.PixelSize);
    f.setBold(line.Bold);
    return f;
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
                    painter.setBrush(qcolor(op.Color));
                    painter.drawRoundedRect(qrect(op.Rect), op.Radius, op.Radius);
                } else {
                    squareFill(painter, qrect(op.Rect), qcolor(op.Color));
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

void PaintCopy(QPainter& painter, const std::vector<CopyLine>& lines, const QRectF& element) {
    if (lines.empty()) return;
    qreal height = kPadTop + kPadBottom;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        height += QFontMetricsF(lineFont(lines[i])).height() + lines[i].PaddingBelow;
        if (i > 0) height += kGap;
    }
    qreal y = element.top() + (element.height() - height) / 2 + kPadTop;
    const QRectF column = element.adjusted(kPadSide, 0, -kPadSide, 0);
    for (const CopyLine& line : lines) {
        const QFont font = lineFont(line);
        const qreal h = QFontMetricsF(font).height();
        const QString text = QString::fromStdString(line.Text);
        painter.setFont(font);
        // A one-pixel drop shadow keeps the white numbers readable on the amber liquid.
        painter.setPen(qcolor(line.ShadowColor));
        painter.drawText(QRectF(column.left(), y + 1, column.width(), h),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, text);
        painter.setPen(qcolor(line.Color));
        painter.drawText(QRectF(column.left(), y, column.width(), h),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, text);
        y += h + line.PaddingBelow + kGap;
    }
}

}  // namespace vantrel::edgepulse
