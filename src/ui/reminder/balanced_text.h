// Line breaks that share a paragraph out evenly, instead of filling each line and leaving
// a word or two alone on the last.
#pragma once

#include <QFont>
#include <QString>

namespace vantrel::reminder {

// The narrowest width, at most maxWidth, at which text wraps into no more lines than it
// needs at maxWidth. Text that fits on one line gets its own width.
int BalancedWidth(const QFont& font, const QString& text, int maxWidth);

}  // namespace vantrel::reminder
