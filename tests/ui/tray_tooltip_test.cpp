#include <gtest/gtest.h>

#include "app/application.h"
#include "core/i18n/locale.h"

namespace vantrel::app {
namespace {

TEST(TrayToolTip, NamesTheModeAndTheSegmentClockInTheCurrentLanguage) {
    struct Case {
        i18n::Locale locale;
        timer::Mode mode;
        Duration elapsed;
        const char* text;
    } cases[] = {
        {i18n::Locale::EnUS, timer::ModeFocus, 12min + 5s, "Focus \u00B7 12:05"},
        {i18n::Locale::EnUS, timer::ModeBreak, 1h + 2min + 3s, "Break \u00B7 01:02:03"},
        {i18n::Locale::EnUS, timer::ModeFocus, 0s, "Focus \u00B7 00:00"},
        {i18n::Locale::ZhCN, timer::ModeBreak, 9min + 5s, "\u4F11\u606F \u00B7 09:05"},
    };
    for (const Case& c : cases) {
        i18n::SetLocale(c.locale);
        timer::Snapshot s;
        s.Mode = c.mode;
        EXPECT_EQ(Application::trayToolTip(c.elapsed, s).toStdString(), c.text);
    }
    i18n::SetLocale(i18n::Locale::EnUS);
}

}  // namespace
}  // namespace vantrel::app
