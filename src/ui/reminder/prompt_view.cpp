#include "ui/reminder/prompt_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/palette/qt_color.h"
#include "ui/reminder/badge.h"
#include "ui/reminder/balanced_text.h"
#include "ui/reminder/unlock_button.h"

namespace vantrel::reminder {
namespace {

// Padding around the column: top, right, bottom, left as 48, 40, 48, 40.
constexpr int kPadX = 40;
constexpr int kPadY = 48;

QLabel* centredLabel(QWidget* parent, const char* name, int px, bool bold) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont f = label->font();
    f.setPixelSize(px);
    f.setBold(bold);
    label->setFont(f);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setTextColor(QLabel* label, const QColor& color) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

}  // namespace

PromptView::PromptView(const QImage& figure, PromptActions actions, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadX, kPadY, kPadX, kPadY);
    column->setSpacing(24);
    // The column keeps its natural height and sits in the middle of the screen.
    column->setAlignment(Qt::AlignCenter);

    if (!figure.isNull()) {
        badge = new Badge(figure, this);
        badge->setObjectName("badge");
        column->addWidget(badge, 0, Qt::AlignHCenter);
    }
    title = centredLabel(this, "title", 32, true);
    elapsed = centredLabel(this, "elapsed", 56, true);
    body = centredLabel(this, "body", 16, false);
    body->setWordWrap(true);
    for (QLabel* label : {title, elapsed, body})
        column->addWidget(label, 0, Qt::AlignHCenter);

    auto* box = new QWidget(this);
    box->setObjectName("break-actions");
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    startBreak = new UnlockButton(true, box);
    startBreak->setObjectName("break-start-move");
    stack->addWidget(startBreak, 0, Qt::AlignHCenter);
    if (actions.Snooze) {
        snooze = new UnlockButton(false, box);
        snooze->setObjectName("break-snooze");
        stack->addWidget(snooze, 0, Qt::AlignHCenter);
        connect(snooze, &QAbstractButton::clicked, this, [cb = std::move(actions.Snooze)] { cb(); });
    }
    dismiss = new UnlockButton(false, box);
    dismiss->setObjectName("break-dismiss");
    stack->addWidget(dismiss, 0, Qt::AlignHCenter);
    column->addWidget(box, 0, Qt::AlignHCenter);

    connect(startBreak, &QAbstractButton::clicked, this, [cb = std::move(actions.StartBreak)] { cb(); });
    connect(dismiss, &QAbstractButton::clicked, this, [cb = std::move(actions.Dismiss)] { cb(); });
}

void PromptView::Show(const PromptTheme& theme, const PromptTexts& texts, UnlockFrame unlock) {
    if (badge != nullptr) badge->SetColor(ui::ToQColor(badgeColor(ui::FromQColor(theme.Background))));
    if (theme.Text != textColor) {
        textColor = theme.Text;
        setTextColor(title, textColor);
        setTextColor(elapsed, textColor);
    }
    if (theme.Muted != mutedColor) {
        mutedColor = theme.Muted;
        setTextColor(body, mutedColor);
    }
    // Setting the text a label or button already shows is free: both compare first.
    title->setText(texts.Title);
    elapsed->setText(texts.Elapsed);
    if (body->text() != texts.Body) {
        body->setText(texts.Body);
        balanceBody();
        fitBadge();
    }
    startBreak->setText(texts.StartLabel);
    dismiss->setText(texts.DismissLabel);
    startBreak->SetUnlock(theme, unlock.Locked, unlock.Progress);
    dismiss->SetUnlock(theme, unlock.Locked, unlock.Progress);
    if (snooze != nullptr) {
        snooze->setText(texts.SnoozeLabel);
        snooze->SetUnlock(theme, unlock.Locked, unlock.Progress);
    }
}

void PromptView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    balanceBody();
    fitBadge();
}

void PromptView::fitBadge() {
    if (badge == nullptr) return;
    // A hidden widget takes no room in the column, so its room is added back to compare.
    const int badgeRoom = badge->minimumHeight() + layout()->spacing();
    // The advice wraps, so its height depends on the width it has.
    QLayout* column = layout();
    const int laidOut =
        column->hasHeightForWidth() ? column->heightForWidth(width()) : column->sizeHint().height();
    const int natural = laidOut + (badge->isHidden() ? badgeRoom : 0);
    badge->setVisible(height() >= natural);
}

void PromptView::balanceBody() {
    const int room = std::max(1, width() - 2 * kPadX);
    // One pixel to spare: the label wraps through its own text layout, which may round a
    // line's width up where ours rounded it down.
    body->setFixedWidth(std::min(room, BalancedWidth(body->font(), body->text(), room) + 1));
}

}  // namespace vantrel::reminder
