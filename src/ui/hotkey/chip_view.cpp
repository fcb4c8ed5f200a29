/*
 * Draws one key chip: its label in a bold 12-pixel font, centred in a rounded rectangle with a
 * one-pixel border. The colours are taken from the application palette at each paint. The fixed
 * size policy, together with sizeHint, keeps each chip exactly as wide as its label plus padding
 * and border.
 */
#include "ui/hotkey/chip_view.h"

#include <QApplication>
#include <QPainter>

#include "ui/winplace/panel_theme.h"

namespace vantrel::hotkey {
namespace {

constexpr int kPadX = 7;
constexpr int kPadY = 2;
constexpr int kRadius = 5;
constexpr int kTextPx = 12;

}  // namespace

ChipView::ChipView(const HotkeyChip& chip, QWidget* parent)
    : QWidget(parent), label(QString::fromStdString(chip.Label)) {
    setObjectName("hotkey_chip");
    setToolTip(QString::fromStdString(chip.Tip));
    QFont f = font();
    f.setPixelSize(kTextPx);
    f.setBold(true);
    setFont(f);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ChipView::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    // One pixel of border on each side around the padding.
    return {fm.horizontalAdvance(label) + 2 * (kPadX + 1), fm.height() + 2 * (kPadY + 1)};
}

void ChipView::paintEvent(QPaintEvent*) {
    const winplace::PanelColors c = winplace::PanelColorsFor(QApplication::palette());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.Border, 1));
    p.setBrush(c.Face);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.setPen(c.Text);
    p.drawText(rect(), Qt::AlignCenter, label);
}

}  // namespace vantrel::hotkey
