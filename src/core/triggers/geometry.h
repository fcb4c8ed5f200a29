// Screen coordinates as the hot corner sees them: the pointer, the displays' bounds and
// the modifier keys held, sampled together.
#pragma once

#include <vector>

#include "core/triggers/mod_keys.h"

namespace vantrel::triggers {

struct Point {
    int X = 0;
    int Y = 0;
};

struct Rect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

struct CursorSample {
    triggers::Point Point;
    std::vector<Rect> Displays;
    ModKeys Mods = 0;
};

}  // namespace vantrel::triggers
