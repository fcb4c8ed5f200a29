#include "ui/winplace/panel_theme.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace vantrel::winplace {
namespace {

const QColor kFace(0xff, 0xff, 0xff);
const QColor kText(0x18, 0x18, 0x1b);
const QColor kMuted(0x71, 0x71, 0x7a);
const QColor kAccent(0x3b, 0x82, 0xf6);
const QColor kLink(0x25, 0x63, 0xeb);

constexpr const char* kPrimaryStyle = R"(
QPushButton {
    background: #3b82f6; color: #ffffff; border: none; border-radius: 8px;
    padding: 6px 18px; font-weight: 600;
}
QPushButton:hover { background: #2563eb; }
QPushButton:pressed { background: #1d4ed8; }
QPushButton:focus { outline: none; }
)";

}  // namespace

void ApplyPanelTheme(QWidget* panel) {
    QPalette p = panel->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, kFace);
        p.setColor(group, QPalette::Base, kFace);
        p.setColor(group, QPalette::WindowText, kText);
        p.setColor(group, QPalette::Text, kText);
        p.setColor(group, QPalette::ButtonText, kText);
        p.setColor(group, QPalette::PlaceholderText, kMuted);
        p.setColor(group, QPalette::Highlight, kAccent);
        p.setColor(group, QPalette::HighlightedText, kFace);
        p.setColor(group, QPalette::Link, kLink);
    }
    panel->setPalette(p);
}

QLabel* PanelLabel(const QString& text, int px, bool bold, bool muted) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(px);
    font.setBold(bold);
    label->setFont(font);
    if (muted) label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

void MakePrimaryButton(QPushButton* button, int minWidth) {
    button->setStyleSheet(QString::fromUtf8(kPrimaryStyle));
    button->setMinimumWidth(minWidth);
    button->setDefault(true);
    button->setCursor(Qt::PointingHandCursor);
}

}  // namespace vantrel::winplace
