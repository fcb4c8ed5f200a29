// SVG path data to QPainterPath, for the menu icons where Qt Svg is not available.
// Only the commands the icon drawings use are understood (M m L l h v c a z): a full SVG
// parser would be dead weight for five fixed drawings that this program owns.
#pragma once

#include <QPainterPath>
#include <optional>
#include <string_view>

namespace vantrel::tray {

// The path in the drawing's own coordinates, or nothing when the text is not valid path
// data of that subset (an unknown command, a missing number, a bad arc flag).
std::optional<QPainterPath> ParseSvgPathData(std::string_view d);

}  // namespace vantrel::tray
