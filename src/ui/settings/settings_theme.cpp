#include "ui/settings/settings_theme.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "ui/winplace/panel_theme.h"

namespace vantrel::settings::theme {
namespace {

// The panels' colours: zinc greys and the tray ring's Focus blue as the accent.
constexpr const char* kStyle = R"(
QLabel[muted="true"] { color: #71717a; }
QFrame#divider { background: #e4e4e7; border: none; max-height: 1px; min-height: 1px; }
QPushButton {
    background: #f4f4f5; color: #18181b; border: 1px solid #e4e4e7; border-radius: 8px;
    padding: 5px 12px; min-height: 18px;
}
QPushButton:hover { background: #ececef; }
QPushButton:pressed { background: #e4e4e7; }
QPushButton:focus { border-color: #93c5fd; }
QPushButton[primary="true"] {
    background: #3b82f6; color: #ffffff; border: none; border-radius: 10px; padding: 0px 14px;
    min-height: 48px;
}
QPushButton[primary="true"]:hover { background: #2563eb; }
QPushButton[primary="true"]:pressed { background: #1d4ed8; }
QTabBar { qproperty-drawBase: 0; }
QTabBar::tab {
    background: #f4f4f5; color: #52525b; border: 1px solid #e4e4e7; padding: 5px 16px; margin: 0px;
}
QTabBar::tab:first { border-top-left-radius: 8px; border-bottom-left-radius: 8px; }
QTabBar::tab:last { border-top-right-radius: 8px; border-bottom-right-radius: 8px; }
QTabBar::tab:selected { background: #3b82f6; color: #ffffff; border-color: #3b82f6; }
QTabBar::tab:hover:!selected { background: #ececef; }
QScrollArea, QScrollArea > QWidget > QWidget#tabPage { background: transparent; border: none; }
)";

}  // namespace

void Apply(QWidget* root) {
    winplace::ApplyPanelTheme(root);
    // Roles the information panels do not use: button faces and the outlines of sliders
    // and checkboxes.
    QPalette p = root->palette();
    p.setColor(QPalette::Button, QColor(0xf4, 0xf4, 0xf5));
    p.setColor(QPalette::AlternateBase, QColor(0xf4, 0xf4, 0xf5));
    p.setColor(QPalette::Mid, QColor(0xd4, 0xd4, 0xd8));
    root->setPalette(p);
    QFont f = root->font();
    f.setPixelSize(kBodyPx);
    root->setFont(f);
    root->setStyleSheet(QString::fromUtf8(kStyle));
}

QString Qs(const std::string& text) {
    return QString::fromStdString(text);
}

void SetPixelFont(QWidget* w, int px, bool bold) {
    QFont f = w->font();
    f.setPixelSize(px);
    f.setBold(bold);
    w->setFont(f);
}

QLabel* MakeLabel(const std::string& text, int px, bool bold, bool muted) {
    auto* label = new QLabel(Qs(text));
    SetPixelFont(label, px, bold);
    if (muted) label->setProperty("muted", true);
    return label;
}

QLabel* MakeHint(const std::string& text) {
    QLabel* label = MakeLabel(text, kSmallPx, false, true);
    label->setWordWrap(true);
    return label;
}

QFrame* MakeDivider() {
    auto* line = new QFrame;
    line->setObjectName("divider");
    line->setFrameShape(QFrame::NoFrame);
    line->setFixedHeight(1);
    return line;
}

}  // namespace vantrel::settings::theme
