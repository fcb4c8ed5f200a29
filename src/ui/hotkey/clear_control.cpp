/*
 * Draws and drives the clear button, a fixed 28-pixel rounded square with a cross icon. It is
 * enabled only while the recorder holds a stored shortcut or is recording. A click clears the
 * recorder, runs Sync again and then calls changed. Sync reads the recorder's state only when it
 * is called.
 */
#include "ui/hotkey/clear_control.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <optional>

#include "core/i18n/translate.h"
#include "core/log/log.h"
#include "ui/tray/svg_path_data.h"
#include "ui/winplace/panel_theme.h"

namespace vantrel::hotkey {
namespace {

constexpr int kSide = 28;
constexpr int kIconPx = 14;
constexpr int kRadius = 8;  // the settings window's controls
constexpr double kGrid = 24;
constexpr double kStroke = 2;

// A cross, corner to corner both ways, six units in from each edge of a 24-unit square.
const QPainterPath& crossPath() {
    // The path is parsed once, on first use, and kept in a function static. A string that fails to
    // parse is logged and left out, so drawing still goes ahead with whatever strokes did parse.
    static const QPainterPath path = [] {
        QPainterPath cross;
        for (const char* d : {"M18 6 6 18", "m6 6 12 12"}) {
            if (std::optional<QPainterPath> stroke = tray::ParseSvgPathData(d))
                cross.addPath(*stroke);
            else
                log::Write(std::string("clear icon: bad path data \"") + d + "\"");
        }
        return cross;
    }();
    return path;
}

}  // namespace

ClearControl::ClearControl(Recorder& r, std::function<void()> onChanged, QWidget* parent)
    : QAbstractButton(parent), recorder(r), changed(std::move(onChanged)) {
    setObjectName("hotkey_clear");
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(kSide, kSide);
    const QString tip = QString::fromStdString(i18n::T("settings.hotkey.clear"));
    setToolTip(tip);
    setAccessibleName(tip);
    connect(this, &QAbstractButton::clicked, this, [this] {
        recorder.Clear();
        Sync();
        if (changed) changed();
    });
    Sync();
}

void ClearControl::Sync() {
    // Current is a std::function that may be empty; when it is unset, nothing counts as stored.
    const bool stored = recorder.Current && !recorder.Current().empty();
    setEnabled(stored || recorder.Recording());
}

QSize ClearControl::sizeHint() const {
    return {kSide, kSide};
}

void ClearControl::paintEvent(QPaintEvent*) {
    const winplace::PanelColors c = winplace::PanelColorsFor(QApplication::palette());
    const bool lit = isEnabled() && underMouse();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hasFocus() ? c.Focus : c.Border, 1));
    p.setBrush(lit ? c.SurfaceHover : c.Surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);

    // Example: in the 28-pixel square the 14-pixel icon starts at (7, 7). Scaling by 14/24 maps
    // the 24-unit path grid onto it, and this scaling also thins the 2-unit stroke to about 1.17
    // px.
    const QRectF icon((width() - kIconPx) / 2.0, (height() - kIconPx) / 2.0, kIconPx, kIconPx);
    p.translate(icon.topLeft());
    p.scale(kIconPx / kGrid, kIconPx / kGrid);
    p.setPen(QPen(lit ? c.Text : c.Muted, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(crossPath());
}

}  // namespace vantrel::hotkey
