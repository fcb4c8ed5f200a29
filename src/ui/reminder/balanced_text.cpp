#include "ui/reminder/balanced_text.h"

#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace vantrel::reminder {
namespace {

struct Wrapped {
    int lines = 0;
    qreal widest = 0;
};

Wrapped wrap(const QFont& font, const QString& text, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    Wrapped out;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++out.lines;
        out.widest = std::max(out.widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return out;
}

}  // namespace

int BalancedWidth(const QFont& font, const QString& text, int maxWidth) {
    const Wrapped full = wrap(font, text, maxWidth);
    if (full.lines <= 1) return std::min(maxWidth, static_cast<int>(std::ceil(full.widest)));
    // The line count only grows as the width shrinks, so bisection finds the least width
    // that keeps it.
    int lo = 1;
    int hi = maxWidth;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (wrap(font, text, mid).lines <= full.lines)
            hi = mid;
        else
            lo = mid + 1;
    }
    return hi;
}

}  // namespace vantrel::reminder
