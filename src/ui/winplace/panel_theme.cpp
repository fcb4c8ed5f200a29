#include "ui/winplace/panel_theme.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include "core/palette/palette.h"
#include "ui/palette/qt_color.h"

namespace vantrel::winplace {
namespace {

PanelColors light() {
    PanelColors c;
    c.Face = QColor(0xff, 0xff, 0xff);
    c.Text = QColor(0x18, 0x18, 0x1b);
    c.Muted = QColor(0x71, 0x71, 0x7a);
    c.Accent = ui::ToQColor(palette::kBlue);
    c.Link = QColor(0x25, 0x63, 0xeb);
    c.Danger = QColor(0xdc, 0x26, 0x26);
    c.Surface = QColor(0xf4, 0xf4, 0xf5);
    c.SurfaceHover = QColor(0xec, 0xec, 0xef);
    c.SurfacePressed = QColor(0xe4, 0xe4, 0xe7);
    c.Border = QColor(0xe4, 0xe4, 0xe7);
    c.Outline = QColor(0xd4, 0xd4, 0xd8);
    c.Focus = QColor(0x93, 0xc5, 0xfd);
    c.TabText = QColor(0x52, 0x52, 0x5b);
    c.ScrollHandle = QColor(0xd4, 0xd4, 0xd8);
    c.ScrollHandleHover = QColor(0xa1, 0xa1, 0xaa);
    return c;
}

// The full-screen prompt's dark face and its greys; the blues stay, the link one step lighter
// so it reads on the dark face.
PanelColors dark() {
    PanelColors c;
    c.Dark = true;
    c.Face = QColor(0x18, 0x18, 0x1b);
    c.Text = QColor(0xfa, 0xfa, 0xfa);
    c.Muted = QColor(0xa1, 0xa1, 0xaa);
    c.Accent = ui::ToQColor(palette::kBlue);
    c.Link = QColor(0x60, 0xa5, 0xfa);
    c.Danger = QColor(0xf8, 0x71, 0x71);
    c.Surface = QColor(0x27, 0x27, 0x2a);
    c.SurfaceHover = QColor(0x32, 0x32, 0x37);
    c.SurfacePressed = QColor(0x3f, 0x3f, 0x46);
    c.Border = QColor(0x3f, 0x3f, 0x46);
    c.Outline = QColor(0x52, 0x52, 0x5b);
    c.Focus = QColor(0x25, 0x63, 0xeb);
    c.TabText = QColor(0xd4, 0xd4, 0xd8);
    c.ScrollHandle = QColor(0x52, 0x52, 0x5b);
    c.ScrollHandleHover = QColor(0x71, 0x71, 0x7a);
    return c;
}

constexpr const char* kPrimaryStyle = R"(
QPushButton {
    background: #3b82f6; color: #ffffff; border: none; border-radius: 8px;
    padding: 6px 18px; font-weight: 600;
}
QPushButton:hover { background: #2563eb; }
QPushButton:pressed { background: #1d4ed8; }
QPushButton:focus { outline: none; }
QPushButton:disabled { background: #a9c6f8; color: #f3f7fe; }
)";

// Calls its function again when the application's palette turns from light to dark or back.
class DesktopThemeFollower : public QObject {
public:
    DesktopThemeFollower(QObject* owner, std::function<void(const PanelColors&)> apply)
        : QObject(owner), apply(std::move(apply)), dark(IsDark(QApplication::palette())) {
        qApp->installEventFilter(this);
        this->apply(PanelColorsFor(QApplication::palette()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
            // Posted: the panel's own palette and style sheet are not changed in the middle of
            // the application's palette change.
            QMetaObject::invokeMethod(
                this, [this] { refresh(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void refresh() {
        const QPalette desktop = QApplication::palette();
        if (IsDark(desktop) == dark) return;
        dark = !dark;
        apply(PanelColorsFor(desktop));
    }

    std::function<void(const PanelColors&)> apply;
    bool dark;
};

}  // namespace

bool IsDark(const QPalette& desktop) {
    return desktop.color(QPalette::Window).lightness() < 128;
}

PanelColors PanelColorsFor(const QPalette& desktop) {
    return IsDark(desktop) ? dark() : light();
}

void FollowDesktopTheme(QObject* owner, std::function<void(const PanelColors&)> apply) {
    new DesktopThemeFollower(owner, std::move(apply));
}

void ApplyPanelTheme(QWidget* panel, const PanelColors& colors) {
    QPalette p = panel->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, colors.Face);
        p.setColor(group, QPalette::Base, colors.Face);
        p.setColor(group, QPalette::WindowText, colors.Text);
        p.setColor(group, QPalette::Text, colors.Text);
        p.setColor(group, QPalette::ButtonText, colors.Text);
        p.setColor(group, QPalette::PlaceholderText, colors.Muted);
        p.setColor(group, QPalette::Highlight, colors.Accent);
        p.setColor(group, QPalette::HighlightedText, ui::ToQColor(palette::kWhite));
        p.setColor(group, QPalette::Link, colors.Link);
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

void SetPrimaryLook(QPushButton* button, bool primary) {
    if (button->property("primary").toBool() == primary && button->property("primary").isValid()) return;
    button->setProperty("primary", primary);
    button->setStyleSheet(primary ? QString::fromUtf8(kPrimaryStyle) : QString());
    button->setDefault(primary);
    button->setCursor(primary ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

}  // namespace vantrel::winplace
