// What the full-screen break prompt shows, top to bottom in a centred column: the badge
// with the stretching figure, the title, the time focused so far, a line of advice and the
// two buttons. It only draws what it is handed; the window decides when.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

#include "core/reminder/unlock.h"
#include "ui/reminder/prompt_theme.h"

class QLabel;

namespace vantrel::reminder {

class Badge;
class UnlockButton;

struct PromptTexts {
    QString Title;
    QString Elapsed;
    QString Body;
    QString StartLabel;
    QString DismissLabel;
};

class PromptView final : public QWidget {
public:
    // A null figure leaves the badge out. The callbacks run on a click of an unlocked button.
    PromptView(const QImage& figure, std::function<void()> onStartBreak, std::function<void()> onDismiss,
               QWidget* parent = nullptr);

    // Brings every element up to date; those that did not change are not redrawn.
    void Show(const PromptTheme& theme, const PromptTexts& texts, UnlockFrame unlock);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void balanceBody();

    Badge* badge = nullptr;
    QLabel* title;
    QLabel* elapsed;
    QLabel* body;
    UnlockButton* startBreak;
    UnlockButton* dismiss;
    QColor textColor;
    QColor mutedColor;
};

}  // namespace vantrel::reminder
