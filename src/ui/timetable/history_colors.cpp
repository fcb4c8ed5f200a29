#include "ui/timetable/history_colors.h"

#include <QApplication>
#include <QPalette>

#include "core/icon/tray_colors.h"
#include "ui/winplace/panel_theme.h"

namespace vantrel::timetable {
namespace {

QColor arcOf(timer::Mode mode) {
    const icon::Color c = icon::trayColors(mode).Arc;
    return QColor(c.R, c.G, c.B);
}

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

}  // namespace

HistoryColors HistoryColorsNow() {
    // The panel's style sheet keeps its children on the application's palette, so the
    // panel's colours come from the desktop, as the panel itself takes them.
    const winplace::PanelColors panel = winplace::PanelColorsFor(QApplication::palette());
    HistoryColors c;
    c.Focus = arcOf(timer::ModeFocus);
    c.Break = arcOf(timer::ModeBreak);
    // Paler towards the face, so it reads as the same mode on either desktop.
    c.AutoBreak = mix(c.Break, panel.Face, panel.Dark ? 0.55 : 0.5);
    c.Track = panel.Surface;
    c.Line = panel.Outline;
    c.Text = panel.Text;
    c.Muted = panel.Muted;
    c.Selection = panel.Surface;
    c.FocusRing = panel.Focus;
    return c;
}

}  // namespace vantrel::timetable
