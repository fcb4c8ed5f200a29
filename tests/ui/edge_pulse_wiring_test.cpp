// The Edge Pulse strip as the program wires it: shown at start when switched on, shown and
// hidden with the switch (the General tab's checkbox and the strip's own menu both go
// through it), retitled with the language, and at rest under the full-screen prompt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "app/application.h"
#include "app_fixture.h"
#include "core/i18n/locale.h"
#include "core/session/session.h"
#include "ui/edgepulse/strip_surface.h"
#include "ui/edgepulse/strip_window.h"
#include "ui/reminder/fullscreen.h"

namespace vantrel::app {
namespace {

class EdgePulseWiring : public AppFixture {
protected:
    EdgePulseWiring() { cfg.Language = "en_US"; }
};

TEST_F(EdgePulseWiring, FollowsTheSwitchFromStartToQuit) {
    cfg.EdgePulse.Enabled = true;
    Application app(std::stop_source{}, cfg, clock);
    app.ready();
    ASSERT_NE(app.EdgePulse(), nullptr);
    QWidget* strip = app.EdgePulse()->Widget();
    EXPECT_TRUE(strip->isVisible()) << "switched on in config.toml: shown when start-up completes";
    EXPECT_EQ(strip->windowTitle(), QString("Edge Pulse"));

    app.Session()->SetEdgePulse(false);
    EXPECT_FALSE(strip->isVisible());
    app.Session()->SetEdgePulse(true);
    EXPECT_TRUE(strip->isVisible());

    app.Session()->SetLanguage("zh_CN");
    EXPECT_EQ(strip->windowTitle(), QString::fromUtf8(u8"边缘脉冲"));

    app.cancel();
    QApplication::processEvents();
    EXPECT_FALSE(strip->isVisible()) << "closed with the other windows when the program quits";
}

// The steps a window's show or hide sets off are posted one by another (the strip's repaint,
// then its frame), and one turn of the loop sends only the events posted before it began.
void runPostedChains() {
    for (int turn = 0; turn < 4; ++turn) QApplication::processEvents();
}

TEST_F(EdgePulseWiring, TakesNoFramesWhileTheFullScreenPromptCoversIt) {
    cfg.EdgePulse.Enabled = true;
    Application app(std::stop_source{}, cfg, clock);
    app.ready();
    QApplication::processEvents();
    auto* strip = static_cast<edgepulse::StripSurface*>(app.EdgePulse()->Widget());
    ASSERT_TRUE(strip->isVisible());
    ASSERT_TRUE(strip->Framing()) << "a Focus segment with a target breathes";

    ASSERT_TRUE(app.Prompt()->Present());
    runPostedChains();
    EXPECT_FALSE(strip->Framing()) << "the prompt covers the screen the strip is on";
    app.Prompt()->Hide();
    runPostedChains();
    EXPECT_TRUE(strip->Framing());

    app.cancel();
    QApplication::processEvents();
}

TEST_F(EdgePulseWiring, StaysHiddenWhenSwitchedOff) {
    Application app(std::stop_source{}, cfg, clock);
    app.ready();
    ASSERT_NE(app.EdgePulse(), nullptr);
    EXPECT_FALSE(app.EdgePulse()->Widget()->isVisible());
    app.refreshDesk();  // the once-a-second repaint leaves a hidden strip alone
    QApplication::processEvents();
    EXPECT_FALSE(app.EdgePulse()->Widget()->isVisible());
    app.cancel();
    QApplication::processEvents();
}

}  // namespace
}  // namespace vantrel::app
