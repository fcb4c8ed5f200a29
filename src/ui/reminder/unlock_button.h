// One of the prompt's two action buttons. While the prompt is locked the button takes no
// clicks and shows the lock running out as a bar filling it from the left; it is drawn by
// hand so that being disabled never greys it.
#pragma once

#include <QAbstractButton>

#include "core/reminder/prompt_colors.h"

namespace vantrel::reminder {

struct PromptTheme;

// Looked up by its type (findChild, qobject_cast): it carries its own meta-object.
class UnlockButton final : public QAbstractButton {
    Q_OBJECT

public:
    // Primary: the accent-coloured main action (17 px text, at least 52 px tall); otherwise
    // the surface-coloured secondary one (16 px, at least 44 px).
    UnlockButton(bool primary, QWidget* parent = nullptr);

    // Locked with progress 0..1, or unlocked. Repaints only when the look changed.
    void SetUnlock(const PromptTheme& theme, bool locked, double progress);

    bool Locked() const { return locked; }
    double Progress() const { return progress; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool primary;
    bool locked = false;
    double progress = 1;
    ButtonColors colors;
    int radius = 8;
    int spacing = 4;
};

}  // namespace vantrel::reminder
