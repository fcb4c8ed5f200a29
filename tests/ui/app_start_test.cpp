// What the program builds at start: only what shows in its first second. The About, Help,
// update check and reminder windows cost fonts and layouts a run may never use; each is
// made when first asked for.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include "app/application.h"
#include "app_fixture.h"
#include "ui/about/about_window.h"
#include "ui/help/help_window.h"
#include "ui/reminder/fullscreen.h"
#include "ui/updater/check_window.h"

namespace vantrel::app {
namespace {

template <typename W>
W* OpenWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<W*>(w)) return found;
    return nullptr;
}

QAction* MenuItem(Application& app, const QString& text) {
    for (QAction* a : app.Tray()->contextMenu()->actions())
        if (a->text() == text) return a;
    return nullptr;
}

using AppStart = AppFixture;

TEST_F(AppStart, BuildsTheRarelyShownWindowsOnlyWhenFirstAskedFor) {
    Application app(std::stop_source{}, cfg, clock);
    app.ready();
    QApplication::processEvents();
    EXPECT_EQ(OpenWindow<about::Window>(), nullptr);
    EXPECT_EQ(OpenWindow<help::Window>(), nullptr);
    EXPECT_EQ(OpenWindow<updater::CheckWindow>(), nullptr);
    EXPECT_EQ(app.Prompt()->Window(), nullptr);

    struct Case {
        QString item;
        std::function<QWidget*()> window;
    };
    for (const Case& c : {Case{"About Vantrel", [] { return OpenWindow<about::Window>(); }},
                          Case{"Help", [] { return OpenWindow<help::Window>(); }}}) {
        QAction* item = MenuItem(app, c.item);
        ASSERT_NE(item, nullptr) << c.item.toStdString();
        item->trigger();
        QApplication::processEvents();
        QWidget* shown = c.window();
        ASSERT_NE(shown, nullptr) << c.item.toStdString();
        EXPECT_TRUE(shown->isVisible()) << c.item.toStdString();
        shown->hide();
        item->trigger();
        QApplication::processEvents();
        EXPECT_EQ(c.window(), shown) << "made once, shown again: " << c.item.toStdString();
        EXPECT_TRUE(shown->isVisible()) << c.item.toStdString();
    }
    app.cancel();
    QApplication::processEvents();
}

}  // namespace
}  // namespace vantrel::app
