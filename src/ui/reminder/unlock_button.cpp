#include "ui/reminder/unlock_button.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ui/palette/qt_color.h"
#include "ui/reminder/prompt_theme.h"

namespace vantrel::reminder {
namespace {

constexpr int kMinWidth = 240;

}  // namespace

UnlockButton::UnlockButton(bool isPrimary, QWidget* parent) : QAbstractButton(parent), primary(isPrimary) {
    QFont f = font();
    f.setPixelSize(primary ? 17 : 16);
    f.setWeight(primary ? QFont::DemiBold : QFont::Medium);
    setFont(f);
    // Mouse only: a user typing when the prompt appears must not answer it with the next
    // Space or Enter once the lock runs out.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize UnlockButton::sizeHint() const {
    const QFontMetrics fm(font());
    // 3.5 and 1.5 spacing units of padding around the label.
    const int padX = static_cast<int>(std::ceil(3.5 * spacing));
    const int padY = static_cast<int>(std::ceil(1.5 * spacing));
    const int w = std::max(kMinWidth, fm.horizontalAdvance(text()) + 2 * padX);
    const int h = std::max(primary ? 52 : 44, fm.height() + 2 * padY);
    return {w, h};
}

void UnlockButton::SetUnlock(const PromptTheme& theme, bool nowLocked, double p) {
    const ButtonColors next = unlockButtonColors(theme.Buttons, primary, !nowLocked, p);
    const int unit = theme.Spacing > 0 ? theme.Spacing : 4;
    const bool resized = unit != spacing;
    if (next == colors && nowLocked == locked && p == progress && theme.Radius == radius && !resized) return;
    colors = next;
    locked = nowLocked;
    progress = nowLocked ? p : 1;
    radius = theme.Radius;
    spacing = unit;
    setEnabled(!locked);
    if (resized) updateGeometry();
    update();
}

void UnlockButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, ui::ToQColor(colors.Background));

    painter.setClipPath(shape);
    if (locked && progress > 0) {
        painter.fillRect(QRectF(0, 0, box.width() * progress, box.height()), ui::ToQColor(kUnlockBarColor));
    }
    painter.setPen(ui::ToQColor(colors.Label));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());

    if (colors.Bordered) {
        painter.setClipping(false);
        painter.setPen(QPen(ui::ToQColor(colors.Border), 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel in, so the 1 px line falls on whole pixels.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    }
}

}  // namespace vantrel::reminder
