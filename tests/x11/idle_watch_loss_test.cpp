// The idle watch when its X server goes away: the loss is logged once and the watch goes
// quiet, instead of waking the program for ever on a socket that stays readable. The test
// starts and kills an X server of its own, so it runs in a QCoreApplication that has no X
// connection of Qt's to lose with it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <string>
#include <vector>

#include "core/log/log.h"
#include "platform/qt/linux/x11_idle_watch.h"
#include "run_until.h"

namespace vantrel::platform {
namespace {

using testing::runUntil;

TEST(X11IdleWatchLossTest, TheServerGoneIsToldOnceAndThenQuiet) {
    QProcess server;
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted(10000));
    ASSERT_TRUE(runUntil([&] { return server.canReadLine(); })) << "Xvfb told no display";
    const QByteArray display = ":" + server.readLine().trimmed();
    qputenv("DISPLAY", display);

    std::vector<std::string> lines;
    log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    bool told = false;
    auto opened = OpenX11IdleWatch({[&](Duration) { told = true; }, [&](Duration) { told = true; }});
    ASSERT_TRUE(opened.ok()) << opened.error.Message();
    opened.value->Watch(1h);

    server.kill();
    ASSERT_TRUE(server.waitForFinished(10000));
    ASSERT_TRUE(runUntil([&] { return !lines.empty(); }));
    // A watch that kept listening would be woken at every turn of the loop, and tell again.
    QElapsedTimer waited;
    waited.start();
    runUntil([&] { return waited.elapsed() >= 300; });
    log::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("X connection of the idle watch broke"), std::string::npos) << lines[0];
    EXPECT_FALSE(told);
    opened.value->Watch(1min);  // changes nothing, and does not write to the dead socket
    opened.value.reset();
}

}  // namespace
}  // namespace vantrel::platform

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
