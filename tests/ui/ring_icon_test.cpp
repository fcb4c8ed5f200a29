#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/icon/tray_ring.h"
#include "ui/tray/ring_icon.h"

namespace vantrel::tray {
namespace {

// The icon must show the ring's own pixels: straight alpha kept (the translucent track
// neither darkened nor brightened) and channels in their order.
// An XEmbed host may give the icon a slot narrower than the frame (22 x 28 for a 28 px
// frame): the icon is painted scaled down there exactly as the toolkit's own engine paints
// a plain pixmap icon, as it was before the ring had an engine of its own.
TEST(RingIcon, PaintedIntoASmallerSlotAsAPlainPixmapIconIs) {
    const icon::RgbaImage ring = icon::trayRingImage(timer::ModeFocus, 28, 0.3);
    const QImage view(ring.Pixels.data(), ring.Size, ring.Size, ring.Size * 4, QImage::Format_RGBA8888);
    const QIcon plain(QPixmap::fromImage(view));
    for (const QSize slot : {QSize(22, 28), QSize(28, 28), QSize(40, 40)}) {
        SCOPED_TRACE(::testing::Message() << slot.width() << "x" << slot.height());
        QImage ours(slot, QImage::Format_ARGB32_Premultiplied),
            theirs(slot, QImage::Format_ARGB32_Premultiplied);
        ours.fill(Qt::transparent);
        theirs.fill(Qt::transparent);
        {
            QPainter painter(&ours);
            RingIcon(ring).paint(&painter, ours.rect());
        }
        {
            QPainter painter(&theirs);
            plain.paint(&painter, theirs.rect());
        }
        EXPECT_EQ(ours, theirs);
    }
}

TEST(RingIcon, ShowsEveryPixelOfTheRingUnchanged) {
    for (timer::Mode mode : {timer::ModeFocus, timer::ModeBreak}) {
        const icon::RgbaImage ring = icon::trayRingImage(mode, 32, 0.4);
        // Asked for (a StatusNotifierItem host, the Windows shell) and painted (the XEmbed
        // tray's own widget): the same pixels.
        const QIcon ringIcon = RingIcon(ring);
        const QImage asked = ringIcon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGBA8888);
        QImage painted(32, 32, QImage::Format_RGBA8888_Premultiplied);
        painted.fill(Qt::transparent);
        {
            QPainter painter(&painted);
            ringIcon.paint(&painter, painted.rect());
        }
        EXPECT_EQ(painted.convertToFormat(QImage::Format_RGBA8888), asked);
        const QImage shown = asked;
        ASSERT_EQ(shown.size(), QSize(32, 32));
        int translucent = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const Rgba want = ring.At(x, y);
                const uchar* got = shown.constScanLine(y) + x * 4;
                SCOPED_TRACE(::testing::Message() << "mode " << mode << " pixel " << x << "," << y);
                ASSERT_EQ(got[3], want.A);
                if (want.A == 0) continue;
                if (want.A < 255) ++translucent;
                // Qt holds the pixmap premultiplied: a channel comes back to within the
                // step that alpha leaves it, wide only on the faint edge pixels.
                const int step = 1 + 128 / want.A;
                EXPECT_NEAR(got[0], want.R, step);
                EXPECT_NEAR(got[1], want.G, step);
                EXPECT_NEAR(got[2], want.B, step);
            }
        }
        EXPECT_GT(translucent, 0);
    }
}

}  // namespace
}  // namespace vantrel::tray
