#include "ui/updater/relaunch.h"

#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

#include "core/fsio/files.h"
#include "core/i18n/translate.h"
#include "core/log/log.h"
#include "core/updater/flow_texts.h"

namespace vantrel::updater {

Error RelaunchAfterUpdate(const std::filesystem::path& program) {
    QProcess next;
    next.setProgram(QString::fromStdWString(program.wstring()));
    next.setWorkingDirectory(QString::fromStdWString(program.parent_path().wstring()));
    if (next.startDetached()) return {};
    const Error e(fsio::PathText(program) + ": " + next.errorString().toStdString());
    log::Write("the updated program could not be started: " + e.Message());
    const std::string_view title = updater::FlowMessage(updater::FlowText::RestartTitle);
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(title.data(), static_cast<int>(title.size())),
                    QString::fromStdString(updater::FlowMessagef(updater::FlowText::StartFailed,
                                                                 i18n::T("app.name"), e.Message())),
                    QMessageBox::Ok);
    box.setObjectName("update-start-failed");
    box.button(QMessageBox::Ok)->setText(QString::fromStdString(i18n::T("about.ok")));
    box.exec();
    return e;
}

}  // namespace vantrel::updater
