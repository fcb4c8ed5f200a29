// The strip's toolkit window: it paints the frame the Window built and hands the pointer's
// presses, drags, releases and the close request back to it. Frames are asked for while
// something moves (a 16 ms timer that stops itself) and otherwise only when the Window
// repaints.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "ui/edgepulse/strip_frame.h"

namespace vantrel::edgepulse {

class Window;

class StripSurface final : public QWidget {
public:
    explicit StripSurface(Window& owner);

    void Present(const StripFrame& f);
    const StripFrame& Shown() const { return frame; }
    // Keeps asking for frames while more is set; stops the frame timer otherwise.
    void KeepFraming(bool more);
    bool Framing() const { return frameTimer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Window& owner;
    StripFrame frame;
    QImage layer;  // kept between frames: the strip is redrawn into it each time
    QTimer frameTimer;
};

}  // namespace vantrel::edgepulse
