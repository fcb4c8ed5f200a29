#include "ui/updater/update_flow.h"

#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include "core/buildinfo/build_stamp.h"
#include "core/fsio/files.h"
#include "core/i18n/translate.h"
#include "core/log/log.h"
#include "core/updater/download.h"
#include "core/updater/flow_texts.h"
#include "ui/main_thread/main_thread.h"
#include "ui/updater/release_notes_dialog.h"
#include "ui/updater/update_check.h"
#include "ui/updater/update_dialogs.h"

namespace vantrel::updater {
namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

UpdateFlow::UpdateFlow(FlowOptions options, QObject* parent) : QObject(parent), opts(std::move(options)) {
    if (!opts.After) {
        opts.After = [this](std::chrono::milliseconds delay, std::function<void()> step) {
            QTimer::singleShot(delay, this, std::move(step));
        };
    }
    tasks.setMaxThreadCount(1);
}

UpdateFlow::~UpdateFlow() {
    cancelWork();
    if (leftovers) leftovers->request_stop();
    tasks.waitForDone();
    // Quitting with a release downloaded but not handed over: it is not installed behind the
    // user's back.
    if (prepared && opts.Install) opts.Install->Discard();
    delete message.data();
    delete progress.data();
}

QWidget* UpdateFlow::CurrentWindow() const {
    if (progress && progress->isVisible()) return progress;
    if (message && message->isVisible()) return message;
    return nullptr;
}

void UpdateFlow::cancelWork() {
    if (ctx) ctx->Cancel();
    ctx.reset();
}

void UpdateFlow::Start() {
    if (running || opts.Updates == nullptr) return;
    running = true;
    FeedPtr feed = opts.Updates->Source();
    if (!feed) {
        fail("no update feed");
        return;
    }
    ctx = std::make_shared<CheckContext>();
    opts.After(kCheckDeadline, [weak = std::weak_ptr<CheckContext>(ctx)] {
        if (auto c = weak.lock()) c->Expire();
    });
    tasks.start([this, c = ctx, feed] {
        Result<std::optional<Manifest>> r = opts.Updates->CheckFeed(*c, *feed);
        ui::PostTo(this, [this, r, feed, c] {
            if (c != ctx) return;  // cancelled meanwhile
            onChecked(r, feed);
        });
    });
}

void UpdateFlow::onChecked(const Result<std::optional<Manifest>>& r, FeedPtr feed) {
    if (r.error) {
        fail(r.error.Message());
        return;
    }
    if (!r.value) {
        finish();
        ShowMessage(nullptr, false, "update.check.title", qs(FlowMessage(FlowText::NothingNewer)));
        return;
    }
    showNotes(*r.value, std::move(feed));
}

void UpdateFlow::showNotes(const Manifest& m, FeedPtr feed) {
    if (opts.Quitting && opts.Quitting()) return finish();
    QDialog* box = NewReleaseNotesDialog(
        qs(FlowMessagef(FlowText::NotesTitle, m.version)),
        qs(FlowMessagef(FlowText::NotesHeading, i18n::T("app.name"), m.version, buildinfo::Version())),
        QString::fromStdString(m.notes), qs(FlowMessage(FlowText::NotesInstall)),
        qs(FlowMessage(FlowText::Later)));
    connect(box, &QDialog::accepted, this, [this, m, feed] { download(m, feed); });
    connect(box, &QDialog::rejected, this, [this] { finish(); });
    message = box;
    box->show();
    box->raise();
    box->activateWindow();
}

void UpdateFlow::download(const Manifest& m, FeedPtr feed) {
    if (!opts.Install) {
        fail("this install cannot be replaced");
        return;
    }
    auto* dialog = new QProgressDialog(qs(FlowMessagef(FlowText::ProgressLabel, m.version)),
                                       qs(FlowMessage(FlowText::Cancel)), 0, 1000);
    dialog->setObjectName("update-progress");
    dialog->setWindowTitle(qs(FlowMessage(FlowText::ProgressTitle)));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    dialog->setValue(0);
    progress = dialog;
    // A fresh context without a deadline: a large file on a slow line takes what it takes,
    // and the user can cancel it.
    ctx = std::make_shared<CheckContext>();
    connect(dialog, &QProgressDialog::canceled, this, [this] {
        cancelWork();
        if (progress) progress->close();
        finish();
    });
    dialog->show();

    tasks.start([this, c = ctx, feed, m, install = opts.Install] {
        auto lastPermille = std::make_shared<int>(-1);
        Error e = [&]() -> Error {
            Result<std::unique_ptr<StagingFile>> staged = install->Stage();
            if (!staged.ok()) return staged.error;
            if (Error d =
                    DownloadVerified(*feed, *c, m, *staged.value,
                                     [this, lastPermille, total = m.size](std::uint64_t got, std::int64_t) {
                                         // Measured against the signed size, which the server cannot change.
                                         const int permille = static_cast<int>(got * 1000 / total);
                                         if (permille == *lastPermille) return;
                                         *lastPermille = permille;
                                         ui::PostTo(this, [this, permille] {
                                             if (progress) progress->setValue(permille);
                                         });
                                     })) {
                return d;
            }
            if (Error end = c->Err()) {
                staged.value->Discard();
                return end;
            }
            // Only a file that matched the signed size and hash on the disk gets here.
            return install->Prepare(std::move(staged.value), m);
        }();
        ui::PostTo(this, [this, e, m, c, install] {
            if (c != ctx) {
                // Cancelled meanwhile: the file is gone already, or what was prepared goes now.
                if (!e && install->InstallsAfterQuit()) install->Discard();
                return;
            }
            onDownloaded(e, m);
        });
    });
}

void UpdateFlow::onDownloaded(const Error& e, const Manifest& m) {
    if (progress) {
        // Closing the dialog would report a cancel: the download is over either way.
        QObject::disconnect(progress, &QProgressDialog::canceled, this, nullptr);
        progress->close();
    }
    if (e) {
        fail(e.Message());
        return;
    }
    if (opts.Install->InstallsAfterQuit()) {
        log::Write("update: " + m.version + " downloaded and verified, to be installed after the quit");
        prepared = true;
        showReady(m);
        return;
    }
    log::Write("update: " + std::string(buildinfo::Version()) + " replaced by " + m.version);
    showRestart(m);
}

void UpdateFlow::showRestart(const Manifest& m) {
    auto* box = new QMessageBox(QMessageBox::Information, qs(FlowMessage(FlowText::RestartTitle)),
                                qs(FlowMessagef(FlowText::RestartMessage, i18n::T("app.name"), m.version)),
                                QMessageBox::NoButton);
    box->setObjectName("update-restart");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    QPushButton* now = box->addButton(qs(FlowMessage(FlowText::RestartNow)), QMessageBox::AcceptRole);
    QPushButton* later = box->addButton(qs(FlowMessage(FlowText::Later)), QMessageBox::RejectRole);
    now->setObjectName("restart");
    later->setObjectName("later");
    box->setDefaultButton(now);
    box->setEscapeButton(later);
    connect(box, &QMessageBox::buttonClicked, this, [this, now](QAbstractButton* clicked) {
        finish();
        if (clicked == now && opts.Restart) opts.Restart();
    });
    message = box;
    box->show();
    box->raise();
    box->activateWindow();
}

void UpdateFlow::showReady(const Manifest& m) {
    if (opts.Quitting && opts.Quitting()) {
        discardPrepared();
        return finish();
    }
    const std::string name = i18n::T("app.name");
    auto* box =
        new QMessageBox(QMessageBox::Information, qs(FlowMessage(FlowText::ReadyTitle)),
                        qs(FlowMessagef(FlowText::ReadyMessage, name, m.version)), QMessageBox::NoButton);
    box->setObjectName("update-ready");
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* now = box->addButton(qs(FlowMessage(FlowText::InstallNow)), QMessageBox::AcceptRole);
    QPushButton* later = box->addButton(qs(FlowMessage(FlowText::Later)), QMessageBox::RejectRole);
    now->setObjectName("install-now");
    later->setObjectName("later");
    box->setDefaultButton(now);
    box->setEscapeButton(later);
    connect(box, &QMessageBox::buttonClicked, this, [this, now](QAbstractButton* clicked) {
        if (clicked != now) {
            discardPrepared();
            finish();
            return;
        }
        // The supervising copy waits for this program to quit; when it cannot be started the
        // program stays, and says so.
        if (Error e = opts.Install->HandOver()) {
            discardPrepared();
            fail(e.Message());
            return;
        }
        prepared = false;
        finish();
        if (opts.Restart) opts.Restart();
    });
    message = box;
    box->show();
    box->raise();
    box->activateWindow();
}

void UpdateFlow::discardPrepared() {
    if (!prepared) return;
    prepared = false;
    // A folder of the program's size: removed on the flow's task, not while a window waits.
    tasks.start([install = opts.Install] { install->Discard(); });
}

void UpdateFlow::FinishLastUpdate() {
    if (!opts.Install) return;
    if (std::optional<FailedUpdate> failed = opts.Install->TakeFailedUpdate()) {
        log::Write("update: " + failed->version + " was not installed: " + failed->reason);
        if (!(opts.Quitting && opts.Quitting())) {
            auto* box =
                new QMessageBox(QMessageBox::Warning, qs(FlowMessage(FlowText::NotInstalledTitle)),
                                qs(FlowMessagef(FlowText::NotInstalled, i18n::T("app.name"), failed->version,
                                                failed->reason, buildinfo::Version())),
                                QMessageBox::Ok);
            box->setObjectName("update-not-installed");
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->button(QMessageBox::Ok)->setText(QString::fromStdString(i18n::T("about.ok")));
            message = box;
            box->show();
            box->raise();
            box->activateWindow();
        }
    }
    // Cancelled with the flow (the application's quit): a later start tries again.
    auto stop = std::make_shared<std::stop_source>();
    leftovers = stop;
    tasks.start([install = opts.Install, stop] {
        if (Error e = install->RemoveLeftovers(stop->get_token()))
            log::Write("update leftovers: " + e.Message());
    });
}

void UpdateFlow::finish() {
    running = false;
    ctx.reset();
    // The next check reads the official feed unless the user picks the mirror again.
    if (opts.Updates != nullptr) opts.Updates->SetSource(nullptr);
}

void UpdateFlow::fail(const std::string& reason) {
    log::Write("update failed: " + reason);
    finish();
    if (opts.Quitting && opts.Quitting()) return;
    message = ShowMessage(nullptr, true, "update.error.title", qs(FlowMessagef(FlowText::Failed, reason)));
}

}  // namespace vantrel::updater
