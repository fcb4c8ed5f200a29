#include "ui/updater/update_dialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "core/i18n/translate.h"

namespace vantrel::updater {

QMessageBox* ShowMessage(QWidget* near, bool error, const char* titleKey, const QString& text) {
    // No parent: the check window may be hidden by the time the dialog shows.
    auto* box = new QMessageBox(error ? QMessageBox::Critical : QMessageBox::Information,
                                QString::fromStdString(i18n::T(titleKey)), text, QMessageBox::NoButton);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QString::fromLatin1(titleKey));
    // A message may carry a server's or a feed's words (escaped): never read as markup.
    box->setTextFormat(Qt::PlainText);
    QPushButton* ok = box->addButton(QString::fromStdString(i18n::T("about.ok")), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    if (near != nullptr && near->isVisible()) box->move(near->geometry().center() - box->rect().center());
    box->show();
    box->raise();
    box->activateWindow();
    return box;
}

QMessageBox* ShowUnavailableDialog(QWidget* near, bool releaseBuild) {
    const std::string text = releaseBuild ? i18n::Tf("update.unavailable.msg", i18n::T("app.name"))
                                          : i18n::T("update.unavailable.dev");
    return ShowMessage(near, false, "update.unavailable.title", QString::fromStdString(text));
}

QMessageBox* ShowCheckFailedDialog(QWidget* near) {
    return ShowMessage(near, true, "update.error.title",
                       QString::fromStdString(i18n::T("update.check_failed")));
}

}  // namespace vantrel::updater
