// Paints the strip's numbers: each line centred in one column, over its soft shadow. A
// shadow is blurred once per text and kept while that text is shown, so the frames of a
// fade or of the waves behind the numbers do not blur it again.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <map>
#include <tuple>
#include <vector>

#include "core/edgepulse/hover_copy.h"

class QPainter;

namespace vantrel::edgepulse {

class CopyPainter {
public:
    // The lines, centred as one column in the element's rectangle. Shadows of texts no
    // longer shown are let go.
    void Paint(QPainter& painter, const std::vector<CopyLine>& lines, const QRectF& element);
    // How many shadows were blurred so far.
    int Blurs() const { return blurs; }

private:
    // A line's look apart from its colours: the text, its pixel size and weight, and the
    // device pixel ratio it is drawn at.
    using Key = std::tuple<QString, int, bool, qreal>;
    struct Shadow {
        QImage image;    // black, with the blurred coverage of the text as its alpha
        QPointF origin;  // where the image goes, from the text's top-left corner
    };
    const Shadow& shadowOf(const Key& key);

    std::map<Key, Shadow> shadows;
    int blurs = 0;
};

}  // namespace vantrel::edgepulse
