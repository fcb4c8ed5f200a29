// The full-screen break prompt as the user meets it, driven through a fake session and a
// hand-moved clock: the lock on buttons, keys and close, what each button does, the bar
// and colours on screen, languages, presentation from a reminder's background thread, and
// (with two screens, see PromptOnScreens) the content on the pointer's screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/i18n/locale.h"
#include "core/session/views/fullscreen_session.h"
#include "core/time/clock.h"
#include "ui/reminder/balanced_text.h"
#include "ui/reminder/fullscreen.h"
#include "ui/reminder/prompt_view.h"
#include "ui/reminder/prompt_window.h"
#include "ui/reminder/unlock_button.h"

namespace vantrel::reminder {
namespace {

using namespace std::chrono_literals;

class FakeSession final : public session::FullscreenSession {
public:
    config::Config cfg;
    timer::Snapshot snap;
    std::vector<std::string> calls;

    config::Config Config() const override { return cfg; }
    timer::Snapshot Snapshot() const override { return snap; }
    void SyncSnapshot() override { calls.push_back("SyncSnapshot"); }
    timer::Mode ToggleManual() override {
        calls.push_back("ToggleManual");
        snap.Mode = snap.Mode == timer::ModeBreak ? timer::ModeFocus : timer::ModeBreak;
        return snap.Mode;
    }
};

// Wall and frame time move together, by hand.
class ManualClock final : public Clock {
public:
    Instant now = Instant::FromUtc(1'772'380'810'000'000'000, 8 * 3600);
    Duration mono = 1h;
    Instant Now() const override { return now; }
    Duration Monotonic() const override { return mono; }
    void Advance(Duration d) {
        now = now + d;
        mono += d;
    }
};

void Press(QWidget* w, QKeyCombination key) {
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(w, &release);
}

// A left click in the middle of the widget, as the mouse delivers it.
void Click(QWidget* w) {
    const QPointF centre = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

std::string Text(const QRect& r) {
    return QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
}

QPalette DarkPalette() {
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Window, QColor(0x20, 0x20, 0x24));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    return p;
}

class FullscreenPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        i18n::SetLocale(i18n::Locale::EnUS);
        session.cfg.FullscreenUnlock = 2s;
        session.snap.Mode = timer::ModeFocus;
        session.snap.SegmentSince = clock.now - (30min + 5s);
    }
    void TearDown() override {
        prompt.reset();
        i18n::SetLocale(i18n::Locale::EnUS);
    }

    Fullscreen& Make(
        std::function<bool()> quitting = [] { return false; }, bool withSnooze = true) {
        FullscreenOptions opts;
        opts.Session = &session;
        opts.Clock = &clock;
        opts.Quitting = std::move(quitting);
        opts.Stop = stop.get_token();
        if (withSnooze) opts.Snooze = [this] { ++snoozed; };
        prompt = std::make_unique<Fullscreen>(std::move(opts));
        prompt->EnsureWindow();
        return *prompt;
    }
    Fullscreen& Shown() {
        if (!prompt) Make();
        EXPECT_TRUE(prompt->Present());
        return *prompt;
    }
    // Time passes, then the next frame is drawn.
    void After(Duration d) {
        clock.Advance(d);
        prompt->Repaint(clock.Now(), session.Snapshot());
        QCoreApplication::processEvents();
    }

    QWidget* Window() { return prompt->Window(); }
    UnlockButton* Button(const char* name) {
        auto* b = Window()->findChild<UnlockButton*>(name);
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    UnlockButton* StartBreak() { return Button("break-start-move"); }
    UnlockButton* GotIt() { return Button("break-dismiss"); }
    UnlockButton* Snooze() { return Button("break-snooze"); }
    QString Label(const char* name) { return Window()->findChild<QLabel*>(name)->text(); }
    bool Animating() { return Window()->findChild<QTimer*>("unlockFrames")->isActive(); }
    // The button as it is drawn on screen.
    QImage Shot(QWidget* w) { return w->grab().toImage(); }

    FakeSession session;
    ManualClock clock;
    std::stop_source stop;
    std::unique_ptr<Fullscreen> prompt;
    int snoozed = 0;
};

TEST_F(FullscreenPromptTest, CoversThePrimaryScreenAboveEverythingWithoutATaskbarButton) {
    Fullscreen& p = Make();
    EXPECT_FALSE(p.Visible());  // created hidden
    Shown();
    EXPECT_TRUE(p.Visible());
    EXPECT_EQ(Window()->geometry(), QGuiApplication::primaryScreen()->geometry());
    const Qt::WindowFlags flags = Window()->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(Window()->minimumSize(), Window()->maximumSize());  // not resizable
    EXPECT_EQ(session.calls, std::vector<std::string>{"SyncSnapshot"});

    EXPECT_EQ(Window()->windowTitle(), "Time to stretch");
    EXPECT_EQ(Label("title"), "Time to stretch");
    EXPECT_EQ(Label("elapsed"), "30:05");
    EXPECT_EQ(Label("body"), "Stand up, move around, and give your body a break.");
    EXPECT_EQ(StartBreak()->text(), "Start Break");
    EXPECT_EQ(GotIt()->text(), "Got it");
    EXPECT_NE(Window()->findChild<QWidget*>("badge"), nullptr);
    After(1s);
    EXPECT_EQ(Label("elapsed"), "30:06");
}

TEST_F(FullscreenPromptTest, LockedButtonsIgnoreClicksUntilTheDelayHasRun) {
    Shown();
    Click(StartBreak());
    Click(GotIt());
    EXPECT_TRUE(prompt->Visible());

    After(1s);
    EXPECT_TRUE(StartBreak()->Locked());
    EXPECT_DOUBLE_EQ(StartBreak()->Progress(), 0.5);
    EXPECT_DOUBLE_EQ(GotIt()->Progress(), 0.5);
    Click(GotIt());
    Click(StartBreak());
    EXPECT_TRUE(prompt->Visible());

    After(1s);
    EXPECT_FALSE(StartBreak()->Locked());
    EXPECT_FALSE(GotIt()->Locked());
    Click(StartBreak());
    EXPECT_FALSE(prompt->Visible());
    EXPECT_EQ(session.calls, (std::vector<std::string>{"SyncSnapshot", "ToggleManual"}));
    EXPECT_EQ(session.snap.Mode, timer::ModeBreak);
}

struct ButtonCase {
    timer::Mode mode;
    const char* button;
    bool toggles;
};

TEST_F(FullscreenPromptTest, UnlockedButtonsHideAndOnlyStartBreakFromFocusSwitchesMode) {
    const ButtonCase cases[] = {
        {timer::ModeFocus, "break-start-move", true}, {timer::ModeBreak, "break-start-move", false},
        {timer::ModeFocus, "break-dismiss", false},   {timer::ModeBreak, "break-dismiss", false},
        {timer::ModeFocus, "break-snooze", false},
    };
    session.cfg.FullscreenUnlock = 0s;
    for (const ButtonCase& c : cases) {
        session.snap.Mode = c.mode;
        session.calls.clear();
        Shown();
        Click(Button(c.button));
        EXPECT_FALSE(prompt->Visible()) << c.button;
        const bool toggled = !session.calls.empty() && session.calls.back() == "ToggleManual";
        EXPECT_EQ(toggled, c.toggles) << c.button << " in mode " << c.mode;
    }
}

TEST_F(FullscreenPromptTest, SnoozeSitsBetweenTheOthersWithTheConfiguredLengthLockedLikeThem) {
    session.cfg.Reminders.Snooze = 15min;
    Shown();
    EXPECT_EQ(Snooze()->text(), "Snooze 15 min");
    // Start Break, Snooze, Got it, top to bottom in one column.
    EXPECT_LT(StartBreak()->y(), Snooze()->y());
    EXPECT_LT(Snooze()->y(), GotIt()->y());
    EXPECT_EQ(Snooze()->parentWidget(), GotIt()->parentWidget());

    Click(Snooze());
    After(1s);
    EXPECT_TRUE(Snooze()->Locked());
    EXPECT_DOUBLE_EQ(Snooze()->Progress(), 0.5);
    Click(Snooze());
    EXPECT_TRUE(prompt->Visible());
    EXPECT_EQ(snoozed, 0);

    After(1s);
    Click(Snooze());
    EXPECT_FALSE(prompt->Visible());
    EXPECT_EQ(snoozed, 1);
    EXPECT_EQ(session.snap.Mode, timer::ModeFocus);  // a snooze is no break

    // The length read afresh at each presentation.
    session.cfg.Reminders.Snooze = 1min;
    Shown();
    EXPECT_EQ(Snooze()->text(), "Snooze 1 min");
}

TEST_F(FullscreenPromptTest, WithoutASnoozeToCallThereIsNoSnoozeButton) {
    Make([] { return false; }, false);
    Shown();
    EXPECT_EQ(Window()->findChild<UnlockButton*>("break-snooze"), nullptr);
    EXPECT_EQ(Window()->findChildren<UnlockButton*>().size(), 2);
}

// What the user sees, unlocked, in both languages: three buttons, Snooze drawn like Got it.
// With VANTREL_SHOTS set the prompt is also written there to be looked at.
TEST_F(FullscreenPromptTest, ThePromptWithItsThreeButtonsInBothLanguages) {
    session.cfg.FullscreenUnlock = 0s;
    for (const i18n::Locale locale : {i18n::Locale::EnUS, i18n::Locale::ZhCN}) {
        i18n::SetLocale(locale);
        Shown();
        const QImage snooze = Shot(Snooze());
        const QImage gotIt = Shot(GotIt());
        EXPECT_EQ(snooze.pixelColor(6, snooze.height() / 2), gotIt.pixelColor(6, gotIt.height() / 2));
        EXPECT_EQ(snooze.pixelColor(0, snooze.height() / 2), gotIt.pixelColor(0, gotIt.height() / 2));
        if (const QByteArray dir = qgetenv("VANTREL_SHOTS"); !dir.isEmpty()) {
            QCoreApplication::processEvents();  // laid out as it is painted on screen
            const QString name =
                locale == i18n::Locale::EnUS ? "prompt-three-buttons-en.png" : "prompt-three-buttons-zh.png";
            EXPECT_TRUE(Window()->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name)));
        }
    }
    EXPECT_EQ(Snooze()->text(), QString::fromUtf8("5 分钟后再提醒"));
}

// Three buttons make a tall column: on a short screen the figure gives way rather than the
// column overlapping itself, and it comes back on a screen with room for it.
TEST_F(FullscreenPromptTest, OnAShortScreenTheFigureGivesWaySoNothingOverlaps) {
    Make();
    auto* window = static_cast<PromptWindow*>(Window());
    const struct Case {
        QSize screen;
        bool figure;
    } cases[] = {
        {{1024, 768}, true},
        {{1093, 614}, false},  // 1366x768 at 125 %
        {{800, 600}, false},
        {{1920, 1080}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(QRect(QPoint(0, 0), c.screen)));
        window->Present(QRect(QPoint(0, 0), c.screen));
        QCoreApplication::processEvents();
        QWidget* badge = Window()->findChild<QWidget*>("badge");
        EXPECT_EQ(badge->isVisible(), c.figure);
        std::vector<QWidget*> column;
        if (badge->isVisible()) column.push_back(badge);
        for (const char* name : {"title", "elapsed", "body", "break-actions"})
            column.push_back(Window()->findChild<QWidget*>(name));
        for (std::size_t i = 1; i < column.size(); ++i)
            EXPECT_GT(column[i]->y(), column[i - 1]->geometry().bottom())
                << column[i]->objectName().toStdString();
        EXPECT_LE(column.back()->mapTo(Window(), QPoint(0, column.back()->height())).y(), c.screen.height());
    }
}

TEST_F(FullscreenPromptTest, EscapeAndCtrlWDoNothingWhileLockedAndHideOnceUnlocked) {
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        clock.Advance(1min);
        Shown();
        Press(Window(), key);
        After(1999ms);
        Press(Window(), key);
        EXPECT_TRUE(prompt->Visible());
        After(1ms);
        Press(Window(), key);
        EXPECT_FALSE(prompt->Visible());
    }
    EXPECT_EQ(session.snap.Mode, timer::ModeFocus);
}

TEST_F(FullscreenPromptTest, CloseIsRefusedWhileLockedAndHidesTheKeptWindowAfterwards) {
    Shown();
    QWidget* window = Window();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(prompt->Visible());

    // The close request goes by the wall clock, without waiting for a frame.
    clock.Advance(2s);
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(prompt->Visible());
    EXPECT_EQ(Window(), window);

    // The next reminder shows the same window, locked again.
    Shown();
    EXPECT_EQ(Window(), window);
    EXPECT_TRUE(StartBreak()->Locked());
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(prompt->Visible());
}

TEST_F(FullscreenPromptTest, CloseGoesThroughWhileTheProgramQuits) {
    bool quitting = false;
    Make([&] { return quitting; });
    Shown();
    quitting = true;
    EXPECT_TRUE(Window()->close());
    EXPECT_FALSE(prompt->Visible());
}

TEST_F(FullscreenPromptTest, NoDelayUnlocksAtTheFirstFrameWithoutABar) {
    session.cfg.FullscreenUnlock = 0s;
    Shown();
    EXPECT_FALSE(StartBreak()->Locked());
    EXPECT_TRUE(StartBreak()->isEnabled());
    EXPECT_FALSE(Animating());
    // The primary button in its resting accent, edge to edge, with no lighter bar.
    const QImage shot = Shot(StartBreak());
    for (const int x : {4, shot.width() / 2, shot.width() - 5})
        EXPECT_EQ(shot.pixelColor(x, 4), QColor(0x3b, 0x82, 0xf6)) << x;
}

TEST_F(FullscreenPromptTest, HalfwayTheBarCoversHalfOfEachButton) {
    Shown();
    After(1s);
    // Both buttons halfway from the pressed surface (#e4e4e7) to their resting colour,
    // lightened by the white bar over their left half only.
    const QColor primaryHalf(144, 179, 239);
    const QColor primaryUnderBar(188, 209, 245);  // primaryHalf with white at 102/255 over it
    const QImage start = Shot(StartBreak());
    EXPECT_EQ(start.pixelColor(start.width() / 4, start.height() / 2 - 12), primaryUnderBar);
    EXPECT_EQ(start.pixelColor(start.width() * 3 / 4, start.height() / 2 - 12), primaryHalf);
    const QImage dismiss = Shot(GotIt());
    EXPECT_GT(dismiss.pixelColor(dismiss.width() / 4, 6).lightness(),
              dismiss.pixelColor(dismiss.width() * 3 / 4, 6).lightness());
}

TEST_F(FullscreenPromptTest, FramesAreDrawnAtTheScreensPaceOnlyWhileLocked) {
    Shown();
    EXPECT_TRUE(Animating());
    After(2s);
    EXPECT_FALSE(Animating());

    Shown();
    EXPECT_TRUE(Animating());
    prompt->Hide();
    EXPECT_FALSE(Animating());
}

TEST_F(FullscreenPromptTest, ADarkDesktopGetsTheDarkFaceAndTheGreenBadgeOverIt) {
    Make();
    Window()->setPalette(DarkPalette());
    // A screen with room for the figure above three buttons.
    static_cast<PromptWindow*>(Window())->Present(QRect(0, 0, 1024, 768));
    QCoreApplication::processEvents();
    const QImage shot = Window()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(0x18, 0x18, 0x1b));
    QWidget* badge = Window()->findChild<QWidget*>("badge");
    const QPoint nearBadgeEdge = badge->mapTo(Window(), QPoint(88, 10));
    EXPECT_EQ(shot.pixelColor(nearBadgeEdge), QColor(26, 52, 38));

    Window()->setPalette(QPalette(Qt::white));
    EXPECT_EQ(Window()->grab().toImage().pixelColor(nearBadgeEdge), QColor(219, 246, 229));
}

TEST_F(FullscreenPromptTest, ALanguageChangeRetitlesAndRelabelsAtTheNextFrame) {
    Shown();
    i18n::SetLocale(i18n::Locale::ZhCN);
    prompt->RefreshLocale();
    EXPECT_EQ(Window()->windowTitle(), QString::fromUtf8("起来活动一下"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Label("title"), QString::fromUtf8("起来活动一下"));
    EXPECT_EQ(Label("body"), QString::fromUtf8("站起来走一走，让身体休息一下。"));
    EXPECT_EQ(StartBreak()->text(), QString::fromUtf8("开始休息"));
    EXPECT_EQ(GotIt()->text(), QString::fromUtf8("知道了"));
    EXPECT_EQ(Snooze()->text(), QString::fromUtf8("5 分钟后再提醒"));
}

TEST_F(FullscreenPromptTest, PresentAndHideWorkFromABackgroundThread) {
    Make();
    auto fromThread = [](auto call) {
        std::atomic<bool> done = false;
        std::thread worker([&] {
            call();
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        worker.join();
    };
    bool presented = false;
    fromThread([&] { presented = prompt->Present(); });
    EXPECT_TRUE(presented);
    EXPECT_TRUE(prompt->Visible());
    EXPECT_EQ(Window()->geometry(), QGuiApplication::primaryScreen()->geometry());
    fromThread([&] { prompt->HideOnMain(); });
    EXPECT_FALSE(prompt->Visible());

    // Once the program stops, a late reminder opens nothing.
    stop.request_stop();
    fromThread([&] { presented = prompt->Present(); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(presented);
    EXPECT_FALSE(prompt->Visible());
}

bool Xrandr(const QStringList& args) {
    QProcess xrandr;
    xrandr.start("xrandr", args);
    return xrandr.waitForFinished(10'000) && xrandr.exitStatus() == QProcess::NormalExit &&
           xrandr.exitCode() == 0;
}

// Serves events until done says so; false if it never did.
bool Until(const std::function<bool()>& done, int limitMs = 10'000) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Run with two screens of different sizes side by side, "left" and "right": the offscreen
// platform with tests/fixtures/two_screens.json, and X11 with one screen split into two
// monitors by xrandr (tests/x11/two_monitors.sh). Skipped on one screen.
class PromptOnScreens : public FullscreenPromptTest {
protected:
    void SetUp() override {
        FullscreenPromptTest::SetUp();
        if (QGuiApplication::screens().size() < 2) GTEST_SKIP() << "needs two screens";
        pointerWas = QCursor::pos();
    }
    void TearDown() override {
        QCursor::setPos(pointerWas);
        FullscreenPromptTest::TearDown();
    }
    std::vector<QWidget*> Covers() {
        std::vector<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "promptCover" && w->isVisible()) shown.push_back(w);
        return shown;
    }
    // With VANTREL_SHOTS set, the whole X display as the user sees it is written there.
    void ShotOfDesktop(const QString& name) {
        const QByteArray dir = qgetenv("VANTREL_SHOTS");
        if (dir.isEmpty() || QGuiApplication::platformName() != "xcb") return;
        Until([] { return false; }, 300);  // drawn, and placed by the window manager
        const QString path = QDir(QString::fromLocal8Bit(dir)).filePath(name);
        EXPECT_EQ(QProcess::execute("import", {"-window", "root", path}), 0);
    }
    QPoint pointerWas;
};

TEST_F(PromptOnScreens, TheContentIsOnThePointersScreenAndEveryOtherScreenIsCovered) {
    session.cfg.FullscreenUnlock = 0s;
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_NE(screens[0]->geometry().size(), screens[1]->geometry().size()) << "the fixture's screens differ";
    for (QScreen* pointed : screens) {
        SCOPED_TRACE(pointed->name().toStdString());
        QCursor::setPos(pointed->geometry().center());
        Shown();
        EXPECT_EQ(Window()->geometry(), pointed->geometry());
        const std::vector<QWidget*> covers = Covers();
        ASSERT_EQ(covers.size(), static_cast<std::size_t>(screens.size() - 1));
        for (QScreen* other : screens) {
            EXPECT_TRUE(prompt->Covers(other->geometry())) << other->name().toStdString();
            if (other == pointed) continue;
            const bool covered = std::any_of(covers.begin(), covers.end(),
                                             [&](QWidget* c) { return c->geometry() == other->geometry(); });
            EXPECT_TRUE(covered) << other->name().toStdString();
        }
        ShotOfDesktop("prompt-pointer-on-" + pointed->name() + ".png");
        // A cover is the prompt's plain face: no content, no taskbar button, above all.
        const QWidget* cover = covers.front();
        EXPECT_TRUE(cover->findChildren<QWidget*>().isEmpty());
        EXPECT_EQ(cover->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_TRUE(cover->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(const_cast<QWidget*>(cover)->grab().toImage().pixelColor(5, 5), QColor(Qt::white));
        prompt->Hide();
        EXPECT_TRUE(Covers().empty());
        EXPECT_FALSE(prompt->Covers(pointed->geometry()));
    }
}

TEST_F(PromptOnScreens, KeysAndCloseOnACoverObeyThePromptsLock) {
    QCursor::setPos(QGuiApplication::screens()[1]->geometry().center());
    Shown();
    ASSERT_EQ(Covers().size(), 1u);
    QWidget* cover = Covers().front();
    // Keys reach a cover once it is the active window, as after the user clicked it.
    cover->activateWindow();
    ASSERT_TRUE(Until([&] { return cover->isActiveWindow(); }));
    Press(cover, Qt::Key_Escape);
    EXPECT_FALSE(cover->close());
    EXPECT_TRUE(prompt->Visible());
    EXPECT_TRUE(cover->isVisible());

    After(2s);
    Press(cover, Qt::CTRL | Qt::Key_W);
    EXPECT_FALSE(prompt->Visible());
    EXPECT_FALSE(cover->isVisible());

    // A close request after the lock hides the whole prompt; the program's quit closes it.
    Shown();
    clock.Advance(2s);
    EXPECT_FALSE(cover->close());
    EXPECT_FALSE(prompt->Visible());
    EXPECT_TRUE(Covers().empty());
}

TEST_F(PromptOnScreens, ACoverClosesWhileTheProgramQuits) {
    bool quitting = false;
    Make([&] { return quitting; });
    Shown();
    ASSERT_EQ(Covers().size(), 1u);
    quitting = true;
    EXPECT_TRUE(Covers().front()->close());
}

// Monitors come and go on a running X server; the offscreen platform cannot do that.
TEST_F(PromptOnScreens, MonitorsThatComeAndGoWhileItShowsAreFollowed) {
    QScreen* right = nullptr;
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == "right") right = s;
    if (QGuiApplication::platformName() != "xcb" || right == nullptr ||
        QStandardPaths::findExecutable("xrandr").isEmpty())
        GTEST_SKIP() << "needs the X11 monitors of tests/x11/two_monitors.sh";
    const QRect rightArea = right->geometry();
    const QRect leftArea = QGuiApplication::screens()[0] == right ? QGuiApplication::screens()[1]->geometry()
                                                                  : QGuiApplication::screens()[0]->geometry();
    const QString rightMonitor = QString("%1/270x%2/200+%3+%4")
                                     .arg(rightArea.width())
                                     .arg(rightArea.height())
                                     .arg(rightArea.x())
                                     .arg(rightArea.y());
    auto restore = qScopeGuard([&] {
        if (QGuiApplication::screens().size() < 2) Xrandr({"--setmonitor", "right", rightMonitor, "none"});
        Until([] { return QGuiApplication::screens().size() == 2; });
    });

    QCursor::setPos(rightArea.center());
    Shown();
    ASSERT_EQ(Window()->geometry(), rightArea);
    ASSERT_EQ(Covers().size(), 1u);

    // The content's monitor goes: the content moves to the one that is left, in place of
    // its cover, and stays up.
    ASSERT_TRUE(Xrandr({"--delmonitor", "right"}));
    ASSERT_TRUE(Until([] { return QGuiApplication::screens().size() == 1; }));
    EXPECT_TRUE(prompt->Visible());
    EXPECT_TRUE(Until([&] { return Window()->geometry() == leftArea; })) << Text(Window()->geometry());
    EXPECT_TRUE(Covers().empty());

    // It comes back: it is covered, and the content stays where the user now sees it.
    ASSERT_TRUE(Xrandr({"--setmonitor", "right", rightMonitor, "none"}));
    ASSERT_TRUE(Until([] { return QGuiApplication::screens().size() == 2; }));
    ASSERT_EQ(Covers().size(), 1u);
    EXPECT_TRUE(Until([&] { return Covers().front()->geometry() == rightArea; }))
        << Text(Covers().front()->geometry());
    EXPECT_EQ(Window()->geometry(), leftArea);
    ShotOfDesktop("prompt-monitor-came-back.png");

    // Once hidden, monitors that change are no concern of the prompt's.
    prompt->Hide();
    ASSERT_TRUE(Xrandr({"--delmonitor", "right"}));
    ASSERT_TRUE(Until([] { return QGuiApplication::screens().size() == 1; }));
    EXPECT_FALSE(prompt->Visible());
    EXPECT_TRUE(Covers().empty());
}

TEST(PromptView, AFigureThatDidNotDecodeLeavesTheBadgeOut) {
    PromptView without(QImage(), {});
    EXPECT_EQ(without.findChild<QWidget*>("badge"), nullptr);
    PromptView with(QImage(44, 44, QImage::Format_RGBA8888), {});
    EXPECT_NE(with.findChild<QWidget*>("badge"), nullptr);
}

// Line widths of text wrapped at width.
std::vector<qreal> WrappedLines(const QFont& font, const QString& text, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<qreal> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.push_back(line.naturalTextWidth());
    }
    layout.endLayout();
    return lines;
}

TEST(PromptBody, AdviceThatMustWrapSharesItsLinesEvenly) {
    QFont font = QApplication::font();
    font.setPixelSize(16);
    const QString text = "Stand up, move around, and give your body a break.";
    const int natural = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    EXPECT_NEAR(BalancedWidth(font, text, 2000), natural, 1);

    // Filled greedily, three quarters of the text would go on the first line.
    const int room = natural * 3 / 4;
    ASSERT_EQ(WrappedLines(font, text, room).size(), 2u);
    const int balanced = BalancedWidth(font, text, room);
    const std::vector<qreal> lines = WrappedLines(font, text, balanced);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(balanced, room);
    EXPECT_LT(std::abs(lines[0] - lines[1]), natural / 4);
}

}  // namespace
}  // namespace vantrel::reminder
