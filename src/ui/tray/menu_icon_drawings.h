// The five small menu icons as drawings on a 24×24 grid: stroked outlines only, width 2,
// round caps and joins, in whatever colour the menu's text has.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <string_view>
#include <vector>

namespace vantrel::tray {

enum class MenuIcon { Information, Refresh, Gear, Languages, Question };
inline constexpr std::size_t kMenuIconCount = 5;

struct IconCircle {
    double cx = 0, cy = 0, r = 0;
};

struct IconDrawing {
    std::vector<IconCircle> circles;
    std::vector<std::string_view> paths;  // SVG path data
};

inline constexpr double kIconGrid = 24;
inline constexpr double kIconStroke = 2;

const IconDrawing& DrawingOf(MenuIcon icon);

// The drawing as an SVG document whose stroke is "currentColor".
QByteArray SvgDocument(const IconDrawing& drawing);

}  // namespace vantrel::tray
