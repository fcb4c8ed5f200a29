// The About and Help windows as the user sees them, and the application icon chip they share
// with the settings window.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "ui/appicon/app_icon.h"

namespace vantrel {
namespace {

// Three vertical thirds, red | blue | green: a cover crop keeps only blue, a stretch shows all three.
QImage threeStripes() {
    QImage image(300, 100, QImage::Format_ARGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 100, 100, Qt::red);
    p.fillRect(100, 0, 100, 100, Qt::blue);
    p.fillRect(200, 0, 100, 100, Qt::green);
    return image;
}

TEST(AppIconChip, TheCompiledInIconIsA1024PixelSquare) {
    EXPECT_EQ(appicon::Image().size(), QSize(1024, 1024));
    EXPECT_EQ(&appicon::Image(), &appicon::Image());  // decoded once, kept
}

TEST(AppIconChip, CoversTheSquareAndRoundsEveryCorner) {
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap chip = appicon::RoundedCover(threeStripes(), 60, ratio);
        ASSERT_EQ(chip.size(), QSize(60, 60) * ratio) << ratio;
        EXPECT_EQ(chip.devicePixelRatio(), ratio);
        const QImage px = chip.toImage();
        auto at = [&](int x, int y) { return px.pixelColor(int(x * ratio), int(y * ratio)); };
        EXPECT_EQ(at(30, 30), QColor(Qt::blue)) << ratio;
        EXPECT_EQ(at(3, 30), QColor(Qt::blue)) << "the wide image is cropped, not squeezed; " << ratio;
        EXPECT_EQ(at(56, 30), QColor(Qt::blue)) << ratio;
        for (const QPoint corner : {QPoint(1, 1), QPoint(58, 1), QPoint(1, 58), QPoint(58, 58)}) {
            EXPECT_EQ(at(corner.x(), corner.y()).alpha(), 0) << "corner " << corner.x() << "," << corner.y();
        }
        // Just past the corner's curve (radius 0.2237 x 60 = 13.4) the edge is straight and opaque.
        EXPECT_EQ(at(1, 15).alpha(), 255) << ratio;
        EXPECT_EQ(at(15, 1).alpha(), 255) << ratio;
    }
}

TEST(AppIconChip, IsLeftOutWhenTheImageIsUnavailable) {
    EXPECT_EQ(appicon::ChipFor(QImage(), 72), nullptr);
    EXPECT_TRUE(appicon::RoundedCover(QImage(), 72, 1.0).isNull());

    const std::unique_ptr<QWidget> chip(appicon::Chip(72));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->size(), QSize(72, 72));
    const QImage shot = chip->grab().toImage();
    EXPECT_EQ(shot.pixelColor(36, 36).alpha(), 255);
}

}  // namespace
}  // namespace vantrel
