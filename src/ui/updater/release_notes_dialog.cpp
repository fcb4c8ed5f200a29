#include "ui/updater/release_notes_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextOption>
#include <QVBoxLayout>

namespace vantrel::updater {

QDialog* NewReleaseNotesDialog(const QString& title, const QString& heading, const QString& notes,
                               const QString& installText, const QString& laterText) {
    auto* dialog = new QDialog;
    dialog->setObjectName("update-notes");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);

    auto* icon = new QLabel(dialog);
    const int iconSize = dialog->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, dialog);
    icon->setPixmap(dialog->style()
                        ->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, dialog)
                        .pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);

    auto* head = new QLabel(heading, dialog);
    head->setObjectName("heading");
    head->setTextFormat(Qt::PlainText);
    head->setWordWrap(true);

    // A plain-text view reads no markup at all, and scrolls when the notes are long.
    auto* view = new QPlainTextEdit(dialog);
    view->setObjectName("notes");
    view->setReadOnly(true);
    view->setPlainText(notes);
    view->setMinimumSize(380, 140);
    // Long words (a URL) wrap too: the notes scroll one way only.
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVisible(!notes.isEmpty());

    // The buttons in the order of the platform's dialogs, as a message box places them.
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* install = buttons->addButton(installText, QDialogButtonBox::AcceptRole);
    QPushButton* later = buttons->addButton(laterText, QDialogButtonBox::RejectRole);
    install->setObjectName("install");
    later->setObjectName("later");
    install->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    auto* text = new QVBoxLayout;
    text->addWidget(head);
    text->addWidget(view, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(icon, 0, Qt::AlignTop);
    body->addLayout(text, 1);
    auto* root = new QVBoxLayout(dialog);
    root->addLayout(body, 1);
    root->addWidget(buttons);
    return dialog;
}

}  // namespace vantrel::updater
