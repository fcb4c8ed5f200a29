#include "ui/settings/settings_theme.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <utility>

#include "ui/winplace/panel_theme.h"

namespace vantrel::settings::theme {
namespace {

// The settings controls in the panels' colours (zinc greys and the tray ring's Focus blue as
// the accent); each {name} is a colour of PanelColors.
constexpr const char* kStyle = R"(
QLabel[muted="true"] { color: {muted}; }
QLabel[danger="true"] { color: {danger}; }
QFrame#divider { background: {border}; border: none; max-height: 1px; min-height: 1px; }
QPushButton {
    background: {surface}; color: {text}; border: 1px solid {border}; border-radius: 8px;
    padding: 5px 12px; min-height: 18px;
}
QPushButton:hover { background: {surfaceHover}; }
QPushButton:pressed { background: {surfacePressed}; }
QPushButton:focus { border-color: {focus}; }
QPushButton[primary="true"] {
    background: #3b82f6; color: #ffffff; border: none; border-radius: 10px; padding: 0px 14px;
    min-height: 48px;
}
QPushButton[primary="true"]:hover { background: #2563eb; }
QPushButton[primary="true"]:pressed { background: #1d4ed8; }
QTabBar { qproperty-drawBase: 0; }
QTabBar::tab {
    background: {surface}; color: {tabText}; border: 1px solid {border}; padding: 5px 16px; margin: 0px;
}
QTabBar::tab:first { border-top-left-radius: 8px; border-bottom-left-radius: 8px; }
QTabBar::tab:last { border-top-right-radius: 8px; border-bottom-right-radius: 8px; }
QTabBar::tab:selected { background: #3b82f6; color: #ffffff; border-color: #3b82f6; }
QTabBar::tab:hover:!selected { background: {surfaceHover}; }
QScrollArea, QScrollArea > QWidget > QWidget#tabPage { background: transparent; border: none; }
)";

QString styleSheet(const winplace::PanelColors& c) {
    QString style = QString::fromUtf8(kStyle);
    const std::pair<const char*, QColor> colours[] = {
        {"{muted}", c.Muted},
        {"{danger}", c.Danger},
        {"{border}", c.Border},
        {"{surface}", c.Surface},
        {"{surfaceHover}", c.SurfaceHover},
        {"{surfacePressed}", c.SurfacePressed},
        {"{text}", c.Text},
        {"{focus}", c.Focus},
        {"{tabText}", c.TabText},
    };
    for (const auto& [name, colour] : colours)
        style.replace(QLatin1String(name), colour.name());
    return style;
}

}  // namespace

void Apply(QWidget* root) {
    QFont f = root->font();
    f.setPixelSize(kBodyPx);
    root->setFont(f);
    winplace::FollowDesktopTheme(root, [root](const winplace::PanelColors& c) {
        // A style sheet keeps the palette its widget had when the sheet was set and puts it back
        // each time the widget is polished again (a new sheet, a new application style); so the
        // old sheet goes before the palette changes.
        root->setStyleSheet(QString());
        winplace::ApplyPanelTheme(root, c);
        // Roles the information panels do not use: button faces and the outlines of sliders
        // and checkboxes.
        QPalette p = root->palette();
        p.setColor(QPalette::Button, c.Surface);
        p.setColor(QPalette::AlternateBase, c.Surface);
        p.setColor(QPalette::Mid, c.Outline);
        root->setPalette(p);
        root->setStyleSheet(styleSheet(c));
    });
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
