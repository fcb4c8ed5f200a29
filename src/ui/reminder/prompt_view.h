// What the full-screen break prompt shows, top to bottom in a centred column: the badge
// with the stretching figure, the title, the time focused so far, a line of advice and the
// buttons (Start Break, Snooze, Got it). It only draws what it is handed; the window
// decides when.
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
    QString SnoozeLabel;
};

// What the buttons do; each runs on a click of the button once it is unlocked.
struct PromptActions {
    std::function<void()> StartBreak;
    std::function<void()> Snooze;  // empty: no Snooze button
    std::function<void()> Dismiss;
};

class PromptView final : public QWidget {
public:
    // A null figure leaves the badge out.
    PromptView(const QImage& figure, PromptActions actions, QWidget* parent = nullptr);

    // Brings every element up to date; those that did not change are not redrawn.
    void Show(const PromptTheme& theme, const PromptTexts& texts, UnlockFrame unlock);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void balanceBody();
    // On a screen too short for the whole column (a 768-line laptop screen at 125 %), the
    // figure gives way, so that title, time and buttons never overlap.
    void fitBadge();

    Badge* badge = nullptr;
    QLabel* title;
    QLabel* elapsed;
    QLabel* body;
    UnlockButton* startBreak;
    UnlockButton* snooze = nullptr;
    UnlockButton* dismiss;
    QColor textColor;
    QColor mutedColor;
};

}  // namespace vantrel::reminder
