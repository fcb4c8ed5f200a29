#include "ui/settings/status_block.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/i18n/mode_labels.h"
#include "core/i18n/translate.h"
#include "core/timer/format.h"
#include "ui/settings/settings_theme.h"

namespace vantrel::settings {

StatusBlock::StatusBlock(std::function<void()> onToggle)
    : toggle(new QPushButton), mode(theme::MakeLabel("", 16, true)), elapsed(theme::MakeLabel("", 26, true)) {
    toggle->setObjectName("toggle");
    toggle->setProperty("primary", true);  // 48 px tall, 14 px side padding: the theme's primary button
    toggle->setCursor(Qt::PointingHandCursor);
    theme::SetPixelFont(toggle, 15, false);
    connect(toggle, &QPushButton::clicked, this, [onToggle = std::move(onToggle)] { onToggle(); });
    mode->setObjectName("modeLabel");
    elapsed->setObjectName("elapsedLabel");
    mode->setAlignment(Qt::AlignCenter);
    elapsed->setAlignment(Qt::AlignCenter);

    auto* left = new QVBoxLayout;
    left->addWidget(toggle, 0, Qt::AlignCenter);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(mode);
    right->addWidget(elapsed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 12, 20, 12);
    row->setSpacing(8);
    row->addLayout(left, 1);
    row->addLayout(right, 2);
}

void StatusBlock::Update(Instant now, const timer::Snapshot& snapshot) {
    const bool focus = snapshot.Mode != timer::ModeBreak;
    toggle->setText(theme::Qs(i18n::ToggleLabel(snapshot.Mode)));
    mode->setText(theme::Qs(i18n::T(focus ? "settings.mode.working" : "settings.mode.resting")));
    // A start in the future (the clock was set back) counts as no time at all.
    elapsed->setText(theme::Qs(timer::FormatElapsed(NonNegative(now - snapshot.SegmentSince))));
}

}  // namespace vantrel::settings
