#include "ui/about/about_window.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QVBoxLayout>

#include "core/buildinfo/about_lines.h"
#include "core/i18n/translate.h"
#include "ui/appicon/app_icon.h"
#include "ui/winplace/panel.h"
#include "ui/winplace/panel_theme.h"

namespace vantrel::about {
namespace {

constexpr int kWidth = 340;
constexpr int kHeight = 320;
constexpr int kChipSize = 72;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

Window::Window(QSystemTrayIcon* tray, std::function<bool()> quitting, std::function<void()> quit,
               QWidget* parent)
    : TrayPanel(tray, std::move(quitting), std::move(quit), qs(i18n::T("menu.about")), kWidth, kHeight,
                parent) {
    build();
    setShowFocus(ok);
    retranslate();
}

void Window::build() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 24, 24, 20);
    root->setSpacing(0);

    // Identity: the chip and the name, version and tagline, centred in the space above the footer.
    auto* identity = new QHBoxLayout;
    identity->setSpacing(0);
    // An icon that cannot be decoded leaves the chip out; the texts keep their place.
    if (QWidget* chip = appicon::Chip(kChipSize, this)) identity->addWidget(chip, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(8, 4, 8, 4);
    texts->setSpacing(4);
    name = winplace::PanelLabel({}, 18, true);
    name->setContentsMargins(0, 0, 0, 4);
    versionLine = winplace::PanelLabel({}, 11, false, true);
    tagline = winplace::PanelLabel({}, 11, false, true);
    tagline->setWordWrap(true);
    texts->addWidget(name);
    texts->addWidget(versionLine);
    texts->addWidget(tagline);
    identity->addLayout(texts, 1);
    root->addStretch(1);
    root->addLayout(identity);
    root->addStretch(1);

    // Footer: build line, web site, OK.
    auto* footer = new QVBoxLayout;
    footer->setSpacing(10);
    buildLine = winplace::PanelLabel({}, 11, false, true);
    buildLine->setAlignment(Qt::AlignHCenter);
    buildLine->setWordWrap(true);
    link = winplace::PanelLabel({}, 11);
    link->setAlignment(Qt::AlignHCenter);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(link, &QLabel::linkActivated, this,
            [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    ok = new QPushButton(this);
    winplace::MakePrimaryButton(ok, 88);
    connect(ok, &QPushButton::clicked, this, [this] { Hide(); });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 8, 0, 0);
    buttonRow->addStretch(1);
    buttonRow->addWidget(ok);
    buttonRow->addStretch(1);
    footer->addWidget(buildLine);
    footer->addWidget(link);
    footer->addLayout(buttonRow);
    root->addLayout(footer);

    name->setObjectName("name");
    versionLine->setObjectName("versionLine");
    tagline->setObjectName("tagline");
    buildLine->setObjectName("buildLine");
    link->setObjectName("webSite");
    ok->setObjectName("ok");
}

void Window::retranslate() {
    setWindowTitle(qs(i18n::T("menu.about")));
    name->setText(qs(i18n::T("app.name")));
    versionLine->setText(qs(buildinfo::AboutVersionLine()));
    tagline->setText(qs(i18n::T("app.tagline")));
    buildLine->setText(qs(buildinfo::AboutBuildLine()));
    setLinkText();
    ok->setText(qs(i18n::T("about.ok")));
}

void Window::setLinkText() {
    link->setText(QStringLiteral("<a href=\"%1\" style=\"color: %2; text-decoration: none;\">%1</a>")
                      .arg(QString::fromLatin1(kWebSite), palette().color(QPalette::Link).name()));
}

void Window::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && link != nullptr) setLinkText();
    TrayPanel::changeEvent(event);
}

}  // namespace vantrel::about
