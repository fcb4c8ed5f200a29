#include "ui/updater/check_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/i18n/translate.h"
#include "ui/winplace/panel.h"
#include "ui/winplace/panel_theme.h"

namespace vantrel::updater {
namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

CheckWindow::CheckWindow(CheckWindowHooks h, QWidget* parent) : QWidget(parent), hooks(std::move(h)) {
    winplace::NewPanel(this, qs(i18n::T("update.check.title")), kWidth, kHeight);
    winplace::FollowDesktopTheme(
        this, [this](const winplace::PanelColors& colors) { winplace::ApplyPanelTheme(this, colors); });

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(18, 20, 20, 18);
    root->setSpacing(12);
    title = winplace::PanelLabel({}, 15, true);
    summary = winplace::PanelLabel({}, 11, false, true);
    summary->setWordWrap(true);
    root->addWidget(title);
    root->addWidget(summary);
    official = addRow(root, "official", updater::Route::Official);
    domestic = addRow(root, "domestic", updater::Route::Domestic);
    root->addStretch(1);
    dismiss = new QPushButton(this);
    dismiss->setObjectName("update-check-dismiss");
    dismiss->setMinimumWidth(72);
    connect(dismiss, &QPushButton::clicked, this, [this] {
        if (hooks.Dismiss) hooks.Dismiss();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(dismiss);
    root->addLayout(buttons);
    title->setObjectName("title");
    summary->setObjectName("summary");
    // The statuses carry a feed's version: every label shows text, never markup.
    for (QLabel* label : findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);

    // Escape cancels the check as OK does; this window has no Ctrl+W.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] {
        if (hooks.Dismiss) hooks.Dismiss();
    });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, [this] {
        if (hooks.Quit) hooks.Quit();
    });
    Render({});
}

CheckWindow::Row CheckWindow::addRow(QVBoxLayout* into, const char* route, updater::Route which) {
    Row row;
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    row.caption = winplace::PanelLabel({}, 12);
    row.status = winplace::PanelLabel({}, 11, false, true);
    row.install = new QPushButton(this);
    row.install->setMinimumWidth(88);
    row.caption->setObjectName(QString::fromLatin1(route) + "-caption");
    row.status->setObjectName(QString::fromLatin1(route) + "-status");
    row.install->setObjectName(QString::fromLatin1(route) + "-install");
    connect(row.install, &QPushButton::clicked, this, [this, which] {
        if (hooks.Install) hooks.Install(which);
    });
    line->addWidget(row.caption, 1, Qt::AlignVCenter);
    line->addWidget(row.status, 1, Qt::AlignVCenter);
    line->addWidget(row.install, 0, Qt::AlignVCenter);
    into->addLayout(line);
    return row;
}

void CheckWindow::renderRow(Row& row, const char* captionKey, int phase, const std::string& version) {
    row.caption->setText(qs(i18n::T(captionKey)));
    row.status->setText(qs(updater::RouteStatusLabel(phase, version)));
    row.install->setText(qs(i18n::T("update.route.install")));
    const updater::ButtonLook look = updater::InstallButtonLook(static_cast<updater::RoutePhase>(phase));
    winplace::SetPrimaryLook(row.install, look.primary);
    row.install->setEnabled(look.enabled);
}

void CheckWindow::Render(const CheckWindowModel& model) {
    const updater::CheckState* s = model.state ? &*model.state : nullptr;
    const std::string titleText = i18n::T(updater::TitleKey(s));
    setWindowTitle(qs(titleText));
    title->setText(qs(titleText));
    summary->setText(qs(updater::SummaryHint(s, model.appName, model.appVersion)));
    renderRow(official, "update.channel.official", s ? s->officialPhase : updater::routeChecking,
              s ? s->officialVersion : std::string());
    renderRow(domestic, "update.channel.domestic", s ? s->domesticPhase : updater::routeChecking,
              s ? s->domesticVersion : std::string());
    dismiss->setText(qs(i18n::T("about.ok")));
    const bool primary = updater::DismissIsPrimary(s);
    winplace::SetPrimaryLook(dismiss, primary);
    dismiss->setMinimumWidth(72);
    // A new view (a new check or language) starts with the focus on OK, as a fresh window would.
    if (shownEpoch != model.epoch) {
        shownEpoch = model.epoch;
        if (isVisible()) dismiss->setFocus();
    }
    if (isVisible()) update();
}

void CheckWindow::closeEvent(QCloseEvent* event) {
    if (hooks.Quitting && hooks.Quitting()) {
        event->accept();
        return;
    }
    event->ignore();
    if (hooks.Dismiss) hooks.Dismiss();
}

void CheckWindow::paintEvent(QPaintEvent*) {
    winplace::PaintPanelFace(this);
}

}  // namespace vantrel::updater
