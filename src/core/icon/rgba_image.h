// The pixel buffer the tray ring is drawn into: S×S pixels, 8-bit straight-alpha RGBA.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/palette/rgba.h"

namespace vantrel::icon {

// Rows top to bottom, each pixel R, G, B, A; every pixel starts fully transparent.
struct RgbaImage {
    int Size = 0;
    std::vector<std::uint8_t> Pixels;

    explicit RgbaImage(int size)
        : Size(size), Pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0) {}

    Rgba At(int x, int y) const {
        const std::uint8_t* p = &Pixels[offset(x, y)];
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Rgba c) {
        std::uint8_t* p = &Pixels[offset(x, y)];
        p[0] = c.R;
        p[1] = c.G;
        p[2] = c.B;
        p[3] = c.A;
    }

private:
    std::size_t offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(Size) + static_cast<std::size_t>(x)) *
               4;
    }
};

}  // namespace vantrel::icon
