// The palette's colours as the toolkit takes them, and back: one conversion for every painter.
#pragma once

#include <QColor>
#include <cstdint>

#include "core/palette/rgba.h"

namespace vantrel::ui {

inline QColor ToQColor(Rgba c) {
    return QColor(c.R, c.G, c.B, c.A);
}

// The colour's 8-bit RGB channels and alpha, whatever model it was made in.
inline Rgba FromQColor(const QColor& c) {
    const QColor rgb = c.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue()), static_cast<std::uint8_t>(rgb.alpha())};
}

}  // namespace vantrel::ui
