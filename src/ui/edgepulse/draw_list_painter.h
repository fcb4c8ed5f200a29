// Replays what the core computed for the strip with QPainter: fills, gradients and clips.
#pragma once

#include "core/edgepulse/draw_list.h"

class QPainter;

namespace vantrel::edgepulse {

void PaintDrawList(QPainter& painter, const DrawList& ops);

}  // namespace vantrel::edgepulse
