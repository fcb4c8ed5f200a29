// The small floating panels of the program (About, Help, settings, updates): frameless,
// fixed-size tool windows above ordinary windows, with no taskbar button, created hidden.
#pragma once

#include <QString>
#include <functional>

class QPainter;
class QWidget;

namespace vantrel::winplace {

// Makes window such a panel, titled and sized as given; it stays hidden until shown.
// Called once, on a window that is not yet shown (typically from its constructor).
void NewPanel(QWidget* window, const QString& title, int width, int height);

// Paints a panel's face: the palette's base colour with a hairline border, which a
// frameless window needs to stand apart from what lies behind it. For paintEvent.
void PaintPanelFace(QWidget* window);

// The keys every small panel answers: Escape and Ctrl+W hide it, Ctrl+Q quits the program.
void AddPanelKeys(QWidget* window, std::function<void()> hide, std::function<void()> quit);

}  // namespace vantrel::winplace
