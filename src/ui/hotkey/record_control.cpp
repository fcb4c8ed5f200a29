#include "ui/hotkey/record_control.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "core/hotkey/chips.h"
#include "core/i18n/translate.h"
#include "ui/hotkey/chip_view.h"
#include "ui/winplace/panel_theme.h"

namespace vantrel::hotkey {
namespace {

constexpr int kMinHeight = 28;
constexpr int kPadX = 10;
constexpr int kPadY = 4;
constexpr int kGap = 4;
constexpr int kRadius = 8;  // the settings window's controls
constexpr int kTextPx = 12;

}  // namespace

RecordControl::RecordControl(Recorder& r, std::function<void()> onChanged, QWidget* parent)
    : QAbstractButton(parent),
      recorder(r),
      changed(std::move(onChanged)),
      viewport(new QWidget(this)),
      row(new QWidget(viewport)),
      chips(new QHBoxLayout(row)) {
    setObjectName("hotkey_rec");
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont f = font();
    f.setPixelSize(kTextPx);
    setFont(f);
    // The chips keep their size in a row of their own; a shortcut too long for the box is cut
    // off at its padding (the tooltip reads it whole) rather than widening the form.
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(kGap);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (recorder.Recording())
            recorder.Cancel();
        else
            recorder.Begin();
        Sync();
        if (changed) changed();
    });
    Sync();
}

void RecordControl::Sync() {
    const bool recording = recorder.Recording();
    const std::string shortcut = recorder.Current ? recorder.Current() : std::string();
    const QString tip = QString::fromStdString(hotkeyRecordButtonTooltip(recording, shortcut));
    setToolTip(tip);
    setAccessibleName(tip);
    if (shown && recording == shownRecording && shortcut == shownShortcut) return;
    shown = true;
    shownRecording = recording;
    shownShortcut = shortcut;

    while (QLayoutItem* item = chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The prompt and "Click to record" are painted; only real keys get chips.
    hasChips = false;
    if (!recording) {
        for (const HotkeyChip& chip : hotkeyDisplayChips(shortcut)) {
            auto* view = new ChipView(chip, row);
            // Shown now, not on a later turn as a layout shows what joins a visible widget:
            // the row takes its size from the chips at once.
            view->show();
            chips->addWidget(view);
            hasChips = true;
        }
    }
    row->adjustSize();
    placeRow();
    updateGeometry();
    update();
}

void RecordControl::placeRow() {
    // Inside the 1 px border and the padding, across the full inner height.
    viewport->setGeometry(rect().adjusted(kPadX + 1, 1, -(kPadX + 1), -1));
    row->move(0, (viewport->height() - row->height()) / 2);
}

void RecordControl::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    placeRow();
}

QSize RecordControl::sizeHint() const {
    const QSize laid = chips->sizeHint();
    const int textHeight = fontMetrics().height();
    return {laid.width() + 2 * (kPadX + 1),
            std::max(kMinHeight, std::max(laid.height(), textHeight) + 2 * (kPadY + 1))};
}

QSize RecordControl::minimumSizeHint() const {
    return {kMinHeight, sizeHint().height()};
}

void RecordControl::paintEvent(QPaintEvent*) {
    const winplace::PanelColors c = winplace::PanelColorsFor(QApplication::palette());
    // As last synced, like the chips, so face and content never disagree.
    const bool recording = shownRecording;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = recording ? c.Accent : (underMouse() ? c.SurfaceHover : c.Surface);
    p.setPen(QPen(hasFocus() && !recording ? c.Focus : c.Border, 1));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);

    if (hasChips) return;  // they draw themselves
    const QString text =
        QString::fromStdString(i18n::T(recording ? "settings.hotkey.recording" : "settings.hotkey.unset"));
    p.setPen(recording ? QColor(0xff, 0xff, 0xff) : c.Muted);
    const QRect area = rect().adjusted(kPadX + 1, 0, -(kPadX + 1), 0);
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
}

}  // namespace vantrel::hotkey
