#include "ui/timetable/segment_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

#include "ui/settings/settings_theme.h"

namespace vantrel::timetable {

// A tab of the settings window, drawn in its theme.
namespace theme = settings::theme;

namespace {

QLabel* column(const char* name, int width, Qt::Alignment align) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setFixedWidth(width);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

void restyle(QLabel* label, int px, bool bold, bool muted) {
    theme::SetPixelFont(label, px, bold);
    label->setProperty("muted", muted);
    // The style sheet picks the muted colour from the property: make it look again.
    label->style()->unpolish(label);
    label->style()->polish(label);
}

}  // namespace

SegmentRow::SegmentRow(Kind rowKind, const Widths& widths)
    : kind(rowKind),
      mode(column("mode", widths[0], Qt::AlignLeft)),
      start(column("start", widths[1], Qt::AlignLeft)),
      length(column("duration", widths[2], Qt::AlignRight)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(mode);
    row->addStretch(1);
    row->addWidget(start);
    row->addStretch(1);
    row->addWidget(length);
    if (kind == Kind::Segment) setMinimumHeight(22);
}

void SegmentRow::Set(const std::string& modeText, const std::string& startText,
                     const std::string& durationText, bool open) {
    mode->setText(theme::Qs(modeText));
    start->setText(theme::Qs(startText));
    length->setText(theme::Qs(durationText));
    // Rows are reused every second; restyle only when a row changes between open and closed.
    const int look = kind == Kind::Header ? 2 : open ? 1 : 0;
    if (look == styled) return;
    styled = look;
    if (kind == Kind::Header) {
        for (QLabel* label : {mode, start, length})
            restyle(label, theme::kSmallPx, false, true);
        return;
    }
    restyle(mode, theme::kBodyPx, open, false);
    restyle(start, theme::kBodyPx, open, true);
    restyle(length, theme::kBodyPx, open, false);
}

}  // namespace vantrel::timetable
