// Anti-aliased straight line segments: the strokes of the centre glyphs.
#pragma once

#include "core/icon/rgba_image.h"

namespace vantrel::icon {

struct Point {
    double X = 0;
    double Y = 0;
};

// Distance from p to the nearest point of the segment a–b; a segment shorter than 1e-6
// counts as the point a.
double distToSeg(Point p, Point a, Point b);

// Blends colour into every pixel within reach of the segment, with coverage
// 0.5 − (distance − width/2), so the edge is one pixel of ramp. Only the segment's
// bounding box (widened by the stroke and a pixel) is visited, clipped to the image.
void strokeSeg(RgbaImage& image, Point a, Point b, double width, Rgba colour);

}  // namespace vantrel::icon
