// The strip's toolkit window: it paints the frame the Window built and hands the pointer's
// presses, drags, releases, cancellations and the close request back to it. The strip is
// drawn into a layer only when what it shows changes; its breathing opacity is the
// window's own where the desktop blends it, else the layer is painted again at the new
// opacity. Frames come from one single-shot timer that the Window sets after each frame.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

#include "core/time/instant.h"
#include "ui/edgepulse/copy_painter.h"
#include "ui/edgepulse/strip_frame.h"

namespace vantrel::edgepulse {

class Window;

class StripSurface final : public QWidget {
public:
    // blendsOpacity tells whether the desktop blends the window's own opacity now.
    StripSurface(Window& owner, std::function<bool()> blendsOpacity);

    // Shows f; nothing is drawn again when it is the frame already shown.
    void Present(const StripFrame& f);
    const StripFrame& Shown() const { return frame; }
    // The strip's opacity, of everything it shows.
    void SetOpacity(float opacity);
    float Opacity() const { return opacity; }
    // Asks the desktop again whether it blends the window's opacity (a compositing manager
    // may have started or stopped) and moves the breathing to the window or the painting.
    void CheckBlending();
    bool OpacityOnWindow() const { return blended; }

    // The next frame in `after` from now; none stops the frames.
    void ScheduleFrame(std::optional<Duration> after);
    bool Framing() const { return frameTimer.isActive(); }
    std::optional<std::chrono::milliseconds> NextFrameIn() const;

    // How often the strip was drawn into its layer, and the window painted.
    int LayerDraws() const { return layerDraws; }
    int Paints() const { return paints; }

protected:
    bool event(QEvent* event) override;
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
    void drawLayer();
    void applyOpacity();

    Window& owner;
    std::function<bool()> blendsOpacity;
    StripFrame frame;
    bool layerStale = true;
    QImage layer;  // the strip at full opacity, kept until what it shows changes
    CopyPainter copy;
    float opacity = 1;
    bool blended = false;
    QTimer frameTimer;
    int layerDraws = 0;
    int paints = 0;
};

}  // namespace vantrel::edgepulse
