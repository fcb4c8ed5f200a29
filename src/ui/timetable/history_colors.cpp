#include "ui/timetable/history_colors.h"

#include <QApplication>
#include <QPalette>

#include "core/icon/tray_colors.h"
#include "core/palette/mix.h"
#include "ui/palette/qt_color.h"
#include "ui/winplace/panel_theme.h"

namespace vantrel::timetable {

HistoryColors HistoryColorsNow() {
    // The panel's style sheet keeps its children on the application's palette, so the
    // panel's colours come from the desktop, as the panel itself takes them.
    const winplace::PanelColors panel = winplace::PanelColorsFor(QApplication::palette());
    const Rgba breakArc = icon::trayColors(timer::ModeBreak).Arc;
    HistoryColors c;
    c.Focus = ui::ToQColor(icon::trayColors(timer::ModeFocus).Arc);
    c.Break = ui::ToQColor(breakArc);
    // Paler towards the face, so it reads as the same mode on either desktop.
    c.AutoBreak = ui::ToQColor(palette::Mix(breakArc, ui::FromQColor(panel.Face), panel.Dark ? 0.55 : 0.5));
    c.Track = panel.Surface;
    c.Line = panel.Outline;
    c.Text = panel.Text;
    c.Muted = panel.Muted;
    c.Selection = panel.Surface;
    c.FocusRing = panel.Focus;
    return c;
}

}  // namespace vantrel::timetable
