// Where the tray ring and its glyph sit in an S×S icon, in pixels.
#pragma once

namespace vantrel::icon {

struct RingGeometry {
    double Cx = 0;  // centre
    double Cy = 0;
    double Radius = 0;       // of the ring's centre line
    double Stroke = 0;       // ring width
    double Glyph = 0;        // glyph size
    double GlyphStroke = 0;  // glyph line width
};

// Everything scales with the size; the two widths have floors so that a 16-pixel icon
// still shows a solid ring and glyph.
RingGeometry ringGeometry(int size);

}  // namespace vantrel::icon
