/*
 * Builds the Help tray panel from a title label, a scroll area holding the translated sections,
 * and a footer whose right-aligned OK button hides the panel. The constructor runs build before
 * retranslate because retranslate writes into title, ok and scrollArea. Retranslate can run again
 * later and replaces the whole sections widget. Before each showing, beforeShow scrolls back to
 * the top.
 */
#include "ui/help/help_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/i18n/translate.h"
#include "ui/help/help_section.h"
#include "ui/help/help_texts.h"
#include "ui/winplace/panel.h"
#include "ui/winplace/panel_theme.h"

namespace vantrel::help {
namespace {

// The fixed panel size handed to TrayPanel; the sections scroll within the height left over after
// the title and the footer.
constexpr int kWidth = 360;
constexpr int kHeight = 520;

// A slim scroll bar that stays out of the text's way. Styled on the bar alone: a style
// sheet on the scroll area would replace the panel's palette in the sections below it.
QString scrollBarStyle(const winplace::PanelColors& colors) {
    return QStringLiteral(R"(
QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 1px 2px 1px; }
QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 32px; }
QScrollBar::handle:vertical:hover { background: %2; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }
)")
        .arg(colors.ScrollHandle.name(), colors.ScrollHandleHover.name());
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QStringList qsList(const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& t : texts)
        out << qs(t);
    return out;
}

}  // namespace

Window::Window(QSystemTrayIcon* tray, std::function<bool()> quitting, std::function<void()> quit,
               QWidget* parent)
    : TrayPanel(tray, std::move(quitting), std::move(quit), qs(i18n::T("help.title")), kWidth, kHeight,
                parent) {
    build();
    // Takes the ok button, so it must run after build has created it.
    setShowFocus(ok);
    retranslate();
}

void Window::build() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    title = winplace::PanelLabel({}, 17, true);
    title->setObjectName("title");
    title->setContentsMargins(20, 20, 20, 8);
    root->addWidget(title);

    // The sections are rebuilt by retranslate, inside this scroll area.
    auto* body = new QVBoxLayout;
    body->setContentsMargins(2, 0, 2, 0);
    scrollArea = new QScrollArea(this);
    // Resizable content follows the viewport's width; with horizontal scrolling off, this makes
    // the section labels wrap instead of scrolling sideways.
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar* bar = scrollArea->verticalScrollBar();
    // The callback rebuilds the bar's style sheet from whatever colours FollowDesktopTheme passes
    // to it.
    winplace::FollowDesktopTheme(
        bar, [bar](const winplace::PanelColors& colors) { bar->setStyleSheet(scrollBarStyle(colors)); });
    // With no fill on the area or on its viewport, the panel's own background shows behind the
    // sections.
    scrollArea->setAutoFillBackground(false);
    scrollArea->viewport()->setAutoFillBackground(false);
    body->addWidget(scrollArea, 1);
    root->addLayout(body, 1);

    ok = new QPushButton(this);
    ok->setObjectName("ok");
    winplace::MakePrimaryButton(ok, 88);
    connect(ok, &QPushButton::clicked, this, [this] { Hide(); });
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(20, 12, 20, 16);
    footer->addStretch(1);
    footer->addWidget(ok);
    root->addLayout(footer);
}

void Window::retranslate() {
    setWindowTitle(qs(i18n::T("help.title")));
    title->setText(qs(i18n::T("help.title")));
    ok->setText(qs(i18n::T("about.ok")));

    auto* content = new QWidget;
    content->setObjectName("sections");
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(18, 4, 20, 12);
    column->setSpacing(18);
    // Sections() is read afresh on each call, so a change of locale brings in the new titles and
    // bullets.
    for (const Section& s : Sections())
        column->addWidget(MakeSection(qs(s.title), qsList(s.bullets)));
    column->addStretch(1);
    scrollArea->setWidget(content);  // deletes the previous sections
}

void Window::beforeShow() {
    scrollArea->verticalScrollBar()->setValue(0);
}

}  // namespace vantrel::help
