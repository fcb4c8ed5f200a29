#include "platform/qt/win/windows_theme.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <string>
#include <utility>

#include "core/debug/debug.h"
#include "core/log/log.h"

namespace vantrel::platform {
namespace {

constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";
// darkmode=1 darkens only the window frames; 2 also hands out the desktop's dark palette.
constexpr const char* kPlatform = "windows:darkmode=2";
constexpr const char* kNativeStyle = "windowsvista";
constexpr const char* kDarkStyle = "fusion";

// Whether RequestDesktopColorScheme set the variable (and so should take it back).
bool platformSetHere = false;

// Qt's dark Windows palettes for check boxes and radio buttons fill their boxes with the accent
// blue, ticked or not, so an unticked box looks like a ticked one without its mark. They take
// the general palette instead, on which Fusion draws an empty box and a ticked one.
void plainIndicatorPalettes() {
    const QPalette general = QApplication::palette();
    for (const char* widgetClass : {"QCheckBox", "QRadioButton"}) {
        if (QApplication::palette(widgetClass) != general) QApplication::setPalette(general, widgetClass);
    }
}

// Swaps the application's style when the palette turns dark or light.
class StyleFollower : public QObject {
public:
    StyleFollower(QObject* parent, std::function<bool(const QPalette&)> isDark)
        : QObject(parent), isDark(std::move(isDark)) {}

    void Apply() {
        plainIndicatorPalettes();
        const QString wanted =
            QString::fromLatin1(isDark(QApplication::palette()) ? kDarkStyle : kNativeStyle);
        const QString current = QApplication::style()->name();
        if (current.compare(wanted, Qt::CaseInsensitive) == 0) return;
        QStyle* style = QStyleFactory::create(wanted);
        if (style == nullptr) {
            log::Write("theme: the " + wanted.toStdString() + " style is not available; controls keep the " +
                       current.toStdString() + " style");
            return;
        }
        QApplication::setStyle(style);
        if (debug::Enabled()) log::Write("theme: controls drawn with the " + wanted.toStdString() + " style");
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
            // Posted, so the style is never swapped inside the palette change it causes itself.
            QMetaObject::invokeMethod(this, &StyleFollower::Apply, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<bool(const QPalette&)> isDark;
};

}  // namespace

void RequestDesktopColorScheme() {
    if (qEnvironmentVariableIsSet(kPlatformVariable)) return;
    if (!qputenv(kPlatformVariable, kPlatform)) {
        log::Write(std::string("theme: could not set ") + kPlatformVariable +
                   "; the program stays light on a dark desktop");
        return;
    }
    platformSetHere = true;
}

void FollowDesktopColorScheme(std::function<bool(const QPalette&)> isDark) {
    // The platform plugin has read it: programs started from this one get the user's environment.
    if (platformSetHere && !qunsetenv(kPlatformVariable)) {
        log::Write(std::string("theme: could not remove ") + kPlatformVariable + " from the environment");
    }
    platformSetHere = false;
    // Any style other than the native one was chosen by the user (-style, QT_STYLE_OVERRIDE).
    if (QApplication::style()->name().compare(QString::fromLatin1(kNativeStyle), Qt::CaseInsensitive) != 0) {
        if (debug::Enabled()) {
            log::Write("theme: the " + QApplication::style()->name().toStdString() +
                       " style was chosen; kept");
        }
        return;
    }
    auto* follower = new StyleFollower(qApp, std::move(isDark));
    qApp->installEventFilter(follower);
    follower->Apply();
}

}  // namespace vantrel::platform
