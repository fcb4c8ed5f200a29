#include "app/run.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/application.h"
#include "app/log_file_sink.h"
#include "app/quit_deadline.h"
#include "app/toolkit_locale.h"
#include "core/config/config_file.h"
#include "core/i18n/system_locale.h"
#include "core/i18n/translate.h"
#include "core/log/log.h"
#include "platform/end_process.h"
#include "platform/file_replace.h"
#include "platform/private_files.h"
#include "platform/profile_dir.h"
#include "platform/single_instance.h"
#include "platform/system_locale.h"
#include "ui/updater/relaunch.h"
#ifdef _WIN32
#include "platform/qt/win/windows_theme.h"
#include "ui/winplace/panel_theme.h"
#else
#include "app/display_loss.h"
#endif

namespace vantrel::app {

Error Run(int& argc, char** argv) {
    Result<std::filesystem::path> configDir = platform::ConfigDir();
#ifdef _WIN32
    if (configDir.ok()) KeepLogIn(configDir.value);
#endif
    // A folder an earlier version made open to others is closed before anything is read or
    // written in it.
    if (configDir.ok()) {
        if (Error e = platform::TightenDir(configDir.value))
            log::Write("settings folder not made private: " + e.Message());
    }
    Result<config::Config> loaded = configDir.ok() ? config::LoadFrom(configDir.value, platform::SaveFile)
                                                   : Result<config::Config>{{}, configDir.error};
    if (!loaded.ok()) log::Write("configuration not read, the defaults apply: " + loaded.error.Message());
    config::Config cfg = loaded.ok() ? loaded.value : config::Default();

    i18n::SetSystemLocaleNameSource([] { return platform::UserDefaultLocaleName(); });
    i18n::SetLocale(i18n::Resolve(cfg.Language));

    // The toolkit comes first here: a second copy may need it for its message box.
#ifdef _WIN32
    platform::RequestDesktopColorScheme();
#else
    // On X11 the toolkit hands window images over in shared memory, and before it paints a
    // window again it waits for the server to be done reading the last one: a round trip,
    // three more wake-ups each time the tray ring gains a pixel. Plain image requests need no
    // reply. Only this process's display connection is set so; a choice the user made stands.
    const bool sharedMemoryChosen = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (!sharedMemoryChosen) qputenv("QT_XCB_NO_MITSHM", "1");
#endif
    QApplication qt(argc, argv);
#ifdef _WIN32
    platform::FollowDesktopColorScheme(winplace::IsDark);
#else
    if (!sharedMemoryChosen) qunsetenv("QT_XCB_NO_MITSHM");
#endif
    QApplication::setQuitOnLastWindowClosed(false);
    // A stable name, never a translated one: the toolkit keys paths and the session bus by it.
    // No display name is set, since the toolkit would append it to every window title.
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel"));

    Result<std::function<void()>> lock = platform::TryRunLock();
    if (!lock.ok()) {
        if (!platform::IsAlreadyRunning(lock.error)) return lock.error;
        if (!platform::SignalShowPanel()) {
            std::string caption = i18n::T("app.name"), text = i18n::T("error.already_running");
            if (!platform::NotifyAlreadyRunning(caption, text)) {
                QMessageBox::information(nullptr, QString::fromStdString(caption),
                                         QString::fromStdString(text));
            }
        }
        return {};
    }

    WireToolkitLocale();
    SystemClock clock;
    std::filesystem::path relaunch;
    // However the quit begins (the program's own, the system's, the toolkit's), it ends the
    // process within the deadline.
    QuitDeadline deadline(kQuitDeadline, [] {
        log::Write("the quit did not end within 20 s of its start; the program ends here (its day was kept)");
        platform::EndProcessNow(0);
    });
    std::stop_source quit;
    std::stop_callback quitBegan(quit.get_token(), [&deadline] { deadline.Start(); });
    QObject::connect(&qt, &QCoreApplication::aboutToQuit, [&deadline] { deadline.Start(); });
    {
        Application application(quit, cfg, clock);
#ifndef _WIN32
        DisplayLossWatch displayLoss([&application] {
            log::Write("the display connection broke; the day is kept up to now before the program ends");
            application.keepDayNow();
        });
#endif
        QTimer::singleShot(0, &application, [&application] { application.ready(); });
        QApplication::exec();
        application.cancel();
        relaunch = application.RelaunchAfterExit();
    }
    lock.value();
    // After an update: the new program starts once this one has let go of the single-instance
    // lock, so it does not hand over to the copy that is just leaving.
    if (!relaunch.empty()) (void)updater::RelaunchAfterUpdate(relaunch);
    return {};
}

}  // namespace vantrel::app
