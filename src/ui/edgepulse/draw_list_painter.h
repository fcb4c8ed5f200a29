// Replays what the core computed for the strip with QPainter: fills, gradients and clips,
// and the numbers' lines of text.
#pragma once

#include <QRectF>
#include <vector>

#include "core/edgepulse/draw_list.h"
#include "core/edgepulse/hover_copy.h"

class QPainter;

namespace vantrel::edgepulse {

void PaintDrawList(QPainter& painter, const DrawList& ops);

// The lines centred, as one column, in the element's rectangle.
void PaintCopy(QPainter& painter, const std::vector<CopyLine>& lines, const QRectF& element);

}  // namespace vantrel::edgepulse
