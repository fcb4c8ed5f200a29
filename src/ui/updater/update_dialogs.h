// The two message dialogs of the update check. Both open without blocking (the main loop
// goes on) and delete themselves when dismissed.
#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace vantrel::updater {

// "Updates Unavailable": update.unavailable.dev for a development build, else
// update.unavailable.msg with the application's name (the install location cannot be updated).
QMessageBox* ShowUnavailableDialog(QWidget* near, bool releaseBuild);

// "Update Error": update.check_failed, after a check of the user's in which both routes failed.
QMessageBox* ShowCheckFailedDialog(QWidget* near);

// An information or error message with the one button about.ok; the building block of both.
QMessageBox* ShowMessage(QWidget* near, bool error, const char* titleKey, const QString& text);

}  // namespace vantrel::updater
