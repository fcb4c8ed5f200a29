// The toolkit's last word before it ends the program for a display connection gone: the
// day is kept on hearing it, once, and the word still reaches the handler that was there.
#include "app/display_loss.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace vantrel::app {
namespace {

QStringList passedOn;
void earlierHandler(QtMsgType, const QMessageLogContext&, const QString& message) {
    passedOn << message;
}

TEST(DisplayLoss, TheWordThatTheX11ConnectionBrokeKeepsTheDayOnceAndIsPassedOn) {
    const QtMessageHandler outer = qInstallMessageHandler(earlierHandler);
    passedOn.clear();
    int keeps = 0;
    {
        DisplayLossWatch watch([&keeps] { ++keeps; });
        qWarning("QXcbConnection: XCB error: 3 (BadWindow)");
        qDebug("The X11 connection broke? only a debug line");
        EXPECT_EQ(keeps, 0);
        // As the xcb platform says it when its reader finds the connection gone.
        qWarning("The X11 connection broke (error 1). Did the X11 server die?");
        EXPECT_EQ(keeps, 1);
        qWarning("The X11 connection broke: I/O error (code 1)");
        EXPECT_EQ(keeps, 1) << "kept once";
    }
    qWarning("The X11 connection broke (error 1). Did the X11 server die?");
    EXPECT_EQ(keeps, 1) << "nothing once the watch is gone";
    qInstallMessageHandler(outer);
    EXPECT_EQ(passedOn.size(), 5) << passedOn.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
}  // namespace vantrel::app
