// One key of a shortcut on the record control: its label on a small rounded chip, its
// spoken name as the tooltip. Clicks fall through to the record control around it.
#pragma once

#include <QWidget>

#include "core/hotkey/chips.h"

namespace vantrel::hotkey {

class ChipView final : public QWidget {
    Q_OBJECT  // found by type among the record control's children

        public : explicit ChipView(const HotkeyChip& chip, QWidget* parent = nullptr);

    QString Label() const { return label; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label;
};

}  // namespace vantrel::hotkey
