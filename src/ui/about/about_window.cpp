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
    setShowFocus(ok_);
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
    name_ = winplace::PanelLabel({}, 18, true);
    name_->setContentsMargins(0, 0, 0, 4);
    versionLine_ = winplace::PanelLabel({}, 11, false, true);
    tagline_ = winplace::PanelLabel({}, 11, false, true);
    tagline_->setWordWrap(true);
    texts->addWidget(name_);
    texts->addWidget(versionLine_);
    texts->addWidget(tagline_);
    identity->addLayout(texts, 1);
    root->addStretch(1);
    root->addLayout(identity);
    root->addStretch(1);

    // Footer: build line, web site, OK.
    auto* footer = new QVBoxLayout;
    footer->setSpacing(10);
    buildLine_ = winplace::PanelLabel({}, 11, false, true);
    buildLine_->setAlignment(Qt::AlignHCenter);
    buildLine_->setWordWrap(true);
    link_ = winplace::PanelLabel({}, 11);
    link_->setAlignment(Qt::AlignHCenter);
    link_->setTextFormat(Qt::RichText);
    link_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(link_, &QLabel::linkActivated, this,
            [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    ok_ = new QPushButton(this);
    winplace::MakePrimaryButton(ok_, 88);
    connect(ok_, &QPushButton::clicked, this, [this] { Hide(); });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 8, 0, 0);
    buttonRow->addStretch(1);
    buttonRow->addWidget(ok_);
    buttonRow->addStretch(1);
    footer->addWidget(buildLine_);
    footer->addWidget(link_);
    footer->addLayout(buttonRow);
    root->addLayout(footer);

    name_->setObjectName("name");
    versionLine_->setObjectName("versionLine");
    tagline_->setObjectName("tagline");
    buildLine_->setObjectName("buildLine");
    link_->setObjectName("webSite");
    ok_->setObjectName("ok");
}

void Window::retranslate() {
    setWindowTitle(qs(i18n::T("menu.about")));
    name_->setText(qs(i18n::T("app.name")));
    versionLine_->setText(qs(buildinfo::AboutVersionLine()));
    tagline_->setText(qs(i18n::T("app.tagline")));
    buildLine_->setText(qs(buildinfo::AboutBuildLine()));
    setLinkText();
    ok_->setText(qs(i18n::T("about.ok")));
}

void Window::setLinkText() {
    link_->setText(QStringLiteral("<a href=\"%1\" style=\"color: %2; text-decoration: none;\">%1</a>")
                       .arg(QString::fromLatin1(kWebSite), palette().color(QPalette::Link).name()));
}

void Window::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && link_ != nullptr) setLinkText();
    TrayPanel::changeEvent(event);
}

}  // namespace vantrel::about
