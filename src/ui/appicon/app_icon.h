// The application icon (resources/icons/vantrel-1024.png, compiled in) and its chip: the
// icon in a rounded square, shown in the About window and the settings header.
#pragma once

#include <QImage>
#include <QPixmap>

class QWidget;

namespace vantrel::appicon {

// The 1024 x 1024 icon, decoded anew at each call (4 MiB: nothing keeps it); a null image
// when it cannot be decoded.
QImage Image();

// image scaled to cover a size x size square (aspect ratio kept, centred, overflow cut),
// clipped to a square with every corner rounded to size x 0.2237, rendered for the device
// pixel ratio. A null pixmap when image is null or size is not positive.
QPixmap RoundedCover(const QImage& image, int size, qreal devicePixelRatio);

// A new fixed size x size widget showing Image() as RoundedCover, or nullptr when the image
// is unavailable: callers leave the chip out and keep the rest of their layout. The widget
// keeps only its drawn pixmap; the icon is decoded again when the screen's pixel ratio
// changes.
QWidget* Chip(int size, QWidget* parent = nullptr);

// Chip for a given image: what Chip does with Image().
QWidget* ChipFor(const QImage& image, int size, QWidget* parent = nullptr);

}  // namespace vantrel::appicon
