// Panels: where they open next to the tray, how they are made, and how they hide.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>

#include "core/winplace/near_tray.h"
#include "ui/winplace/hide_on_blur.h"
#include "ui/winplace/near_tray.h"
#include "ui/winplace/panel.h"

namespace vantrel::winplace {
namespace {

TEST(NearTray, PlacesThePanelBesideTheIconInsideTheWorkArea) {
    struct Case {
        const char* name;
        Bounds tray;
        Bounds workArea;
        Position expected;
    };
    // The About window's 340 x 320 throughout.
    const Case cases[] = {
        {"taskbar at the bottom: above the icon, pulled left and up into the work area",
         {1800, 1050, 24, 30},
         {0, 0, 1920, 1040},
         {1580, 720}},
        {"panel at the top: 6 px below the icon", {1800, 0, 24, 24}, {0, 24, 1920, 1016}, {1580, 30}},
        {"centred on an icon in the middle of the taskbar",
         {1000, 1050, 24, 30},
         {0, 0, 1920, 1040},
         {842, 720}},
        {"an odd width difference halves towards zero, not down",
         {1000, 1050, 25, 30},
         {0, 0, 1920, 1040},
         {843, 720}},
        {"icon at the far left: the left edge stays in the work area",
         {4, 1050, 24, 30},
         {0, 0, 1920, 1040},
         {0, 720}},
        {"taskbar on the left: beside it, above the icon",
         {12, 1000, 24, 24},
         {48, 0, 1872, 1080},
         {48, 674}},
        {"a screen left of the primary, at negative coordinates",
         {-120, 1050, 24, 30},
         {-1920, 0, 1920, 1040},
         {-340, 720}},
        {"a work area smaller than the window: its top-left corner wins",
         {280, 210, 16, 16},
         {0, 0, 300, 200},
         {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearTrayPosition(c.tray, c.workArea, 340, 320), c.expected) << c.name;
    }
}

TEST(NearTray, TreatsAZeroWidthOrHeightAsAnUnknownIconPosition) {
    EXPECT_TRUE(TrayBoundsKnown({1800, 1050, 24, 30}));
    EXPECT_FALSE(TrayBoundsKnown({1800, 1050, 0, 30}));
    EXPECT_FALSE(TrayBoundsKnown({1800, 1050, 24, 0}));
    EXPECT_FALSE(TrayBoundsKnown({}));
}

TEST(NearTray, CentresTheWindowOnItsScreenWhenTheTrayCannotTellWhereItsIconIs) {
    // The offscreen platform's tray reports an empty geometry, as many Linux trays do.
    QSystemTrayIcon tray;
    QWidget window;
    NewPanel(&window, "About", 340, 320);
    NearTray(&tray, &window);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window.geometry().center(), area.center());

    QWidget other;
    NewPanel(&other, "Help", 360, 520);
    NearTray(nullptr, &other);
    EXPECT_EQ(other.geometry().center(), area.center());

    NearTray(&tray, nullptr);  // nothing to place: no crash
}

TEST(Panel, IsAHiddenFixedSizeFramelessToolWindowAboveOthers) {
    QWidget window;
    NewPanel(&window, "About Vantrel", 340, 320);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "About Vantrel");
    EXPECT_EQ(window.minimumSize(), QSize(340, 320));
    EXPECT_EQ(window.maximumSize(), QSize(340, 320));
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);  // no taskbar button
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window.testAttribute(Qt::WA_DeleteOnClose));
}

// A shown panel with the filter installed, counting the hides it asks for.
struct BlurCloseFixture {
    explicit BlurCloseFixture(std::function<bool()> quitting) {
        NewPanel(&panel, "Help", 200, 150);
        HideOnBlurAndClose(&panel, std::move(quitting), [this] {
            ++hides;
            panel.hide();
        });
        panel.show();
        activate(&panel);
    }

    static void activate(QWidget* w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
    }

    QWidget panel;
    int hides = 0;
};

TEST(HideOnBlurAndClose, ACloseRequestHidesUnlessTheApplicationIsQuitting) {
    struct Case {
        const char* name;
        std::function<bool()> quitting;
        bool closes;
    };
    const Case cases[] = {
        {"not quitting", [] { return false; }, false},
        {"no quitting query", nullptr, false},
        {"quitting", [] { return true; }, true},
    };
    for (const Case& c : cases) {
        BlurCloseFixture f(c.quitting);
        EXPECT_EQ(f.panel.close(), c.closes) << c.name;
        EXPECT_FALSE(f.panel.isVisible()) << c.name;
        EXPECT_EQ(f.hides, c.closes ? 0 : 1) << c.name;
    }
}

TEST(HideOnBlurAndClose, LosingActivationToAnotherWindowHidesThePanel) {
    BlurCloseFixture f([] { return false; });
    ASSERT_EQ(QApplication::activeWindow(), &f.panel);
    QWidget elsewhere;
    elsewhere.show();
    BlurCloseFixture::activate(&elsewhere);
    EXPECT_EQ(f.hides, 1);
    EXPECT_FALSE(f.panel.isVisible());
}

TEST(HideOnBlurAndClose, ADialogThePanelOpenedKeepsItShown) {
    BlurCloseFixture f([] { return false; });
    QDialog dialog(&f.panel);
    dialog.show();
    BlurCloseFixture::activate(&dialog);
    EXPECT_EQ(f.hides, 0);
    EXPECT_TRUE(f.panel.isVisible());
}

}  // namespace
}  // namespace vantrel::winplace
