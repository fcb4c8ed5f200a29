#include "ui/tray/menu_icon_drawings.h"

#include <array>

namespace vantrel::tray {
namespace {

// Eight teeth at 45° steps, each a pair of parallel flanks from the rim (radius 7) to a
// round tip (radius 1.35), joined by rim arcs; made for this program, top tooth first,
// going clockwise.
constexpr std::string_view kGearOutline =
    "M10.65 5.13l0-1.73a1.35 1.35 0 0 1 2.7 0l0 1.73"
    "a7 7 0 0 1 2.55 1.06l1.23-1.23a1.35 1.35 0 0 1 1.91 1.91l-1.23 1.23"
    "a7 7 0 0 1 1.06 2.55l1.73 0a1.35 1.35 0 0 1 0 2.7l-1.73 0"
    "a7 7 0 0 1-1.06 2.55l1.23 1.23a1.35 1.35 0 0 1-1.91 1.91l-1.23-1.23"
    "a7 7 0 0 1-2.55 1.06l0 1.73a1.35 1.35 0 0 1-2.7 0l0-1.73"
    "a7 7 0 0 1-2.55-1.06l-1.23 1.23a1.35 1.35 0 0 1-1.91-1.91l1.23-1.23"
    "a7 7 0 0 1-1.06-2.55l-1.73 0a1.35 1.35 0 0 1 0-2.7l1.73 0"
    "a7 7 0 0 1 1.06-2.55l-1.23-1.23a1.35 1.35 0 0 1 1.91-1.91l1.23 1.23"
    "a7 7 0 0 1 2.55-1.06z";

const std::array<IconDrawing, kMenuIconCount>& drawings() {
    static const std::array<IconDrawing, kMenuIconCount> all{{
        {{{12, 12, 10}}, {"M12 16v-4", "M12 8h.01"}},
        {{},
         {"M21 12a9 9 0 0 0-9-9 9.75 9.75 0 0 0-6.74 2.74L3 8", "M3 3v5h5",
          "M3 12a9 9 0 0 0 9 9 9.75 9.75 0 0 0 6.74-2.74L21 16", "M16 16h5v5"}},
        {{{12, 12, 3}}, {kGearOutline}},
        {{}, {"m5 8 6 6", "m4 14 6-6 2-3", "M2 5h12", "M7 2h1", "m22 22-5-10-5 10", "M14 18h6"}},
        {{{12, 12, 10}}, {"M9.09 9a3 3 0 0 1 5.83 1c0 2-3 3-3 3", "M12 17h.01"}},
    }};
    return all;
}

}  // namespace

const IconDrawing& DrawingOf(MenuIcon icon) {
    return drawings()[static_cast<std::size_t>(icon)];
}

QByteArray SvgDocument(const IconDrawing& drawing) {
    const QByteArray grid = QByteArray::number(kIconGrid), stroke = QByteArray::number(kIconStroke);
    QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + grid + R"(" height=")" + grid +
                     R"(" viewBox="0 0 )" + grid + " " + grid + R"(">)" +
                     R"(<g fill="none" stroke="currentColor" stroke-width=")" + stroke +
                     R"(" stroke-linecap="round" stroke-linejoin="round">)";
    for (const IconCircle& c : drawing.circles) {
        svg += R"(<circle cx=")" + QByteArray::number(c.cx) + R"(" cy=")" + QByteArray::number(c.cy) +
               R"(" r=")" + QByteArray::number(c.r) + R"("/>)";
    }
    for (std::string_view d : drawing.paths)
        svg += R"(<path d=")" + QByteArray(d.data(), static_cast<qsizetype>(d.size())) + R"("/>)";
    return svg + "</g></svg>";
}

}  // namespace vantrel::tray
