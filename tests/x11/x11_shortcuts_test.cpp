// The global shortcut, the modifier keys and the pointer's button as an X11 user meets them:
// keys and buttons pressed on a real (virtual) X server with xdotool, a second X client that
// wants the same key, and a compositing manager coming and going.
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/mod_keys.h"
#include "platform/qt/global_shortcuts.h"
#include "platform/qt/linux/x11_keymap.h"
#include "platform/qt/linux/x11_keysym.h"
#include "platform/qt/linux/x11_shortcuts.h"
#include "platform/window_opacity.h"

#include "run_until.h"

namespace vantrel::platform {
namespace {

void xdotool(const QStringList& args) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString();
}

using testing::runUntil;

xcb_connection_t* qtConnection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Another program on the same display, grabbing keys on a connection of its own.
class OtherClient {
public:
    OtherClient() : connection(xcb_connect(nullptr, nullptr)) {
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }
    ~OtherClient() { xcb_disconnect(connection); }

    // Grabs Ctrl+Shift+B with the extra modifier bits; the X error code, 0 when it got it.
    int GrabCtrlShiftB(std::uint16_t extra) {
        const Result<X11Keymap> keymap = X11Keymap::Read(connection);
        if (!keymap.ok()) return -1;
        const xcb_keycode_t keycode = keymap.value.KeycodesOf(KeysymOf(hotkey::Key::B)).at(0);
        const std::uint16_t modifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | extra;
        xcb_generic_error_t* error =
            xcb_request_check(connection, xcb_grab_key_checked(connection, 0, root, modifiers, keycode,
                                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        const int code = error != nullptr ? error->error_code : 0;
        std::free(error);
        return code;
    }

private:
    xcb_connection_t* connection;
    xcb_window_t root = XCB_NONE;
};

constexpr int kBadAccess = 10;

class X11ShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        service = NewShortcutService();
        ASSERT_NE(dynamic_cast<X11Shortcuts*>(service.get()), nullptr);
    }
    void TearDown() override {
        service.reset();
        // Whatever a failed test left on or held.
        for (const char* lock : {"Num_Lock", "Caps_Lock"}) {
            if (lockOn(lock)) xdotool({"key", lock});
        }
        xdotool({"keyup", "ctrl", "shift", "alt"});
    }

    // Presses the fence shortcut and runs the main loop until it arrives: every press
    // made before it has then been handled too, since the server sends in order.
    void fence() {
        const int before = fences;
        xdotool({"key", "ctrl+alt+shift+z"});
        ASSERT_TRUE(runUntil([&] { return fences > before; })) << "the fence shortcut never arrived";
    }

    // Whether the lock key's modifier is on now, as the server says.
    static bool lockOn(const char* lock) {
        xcb_connection_t* connection = qtConnection();
        const Result<X11Keymap> keymap = X11Keymap::Read(connection);
        const std::uint16_t bit = std::string(lock) == "Caps_Lock" ? XCB_MOD_MASK_LOCK
                                  : keymap.ok()                    ? keymap.value.ModifierMaskOf(XK_Num_Lock)
                                                                   : 0;
        xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(
            connection,
            xcb_query_pointer(connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root),
            nullptr);
        const bool on = reply != nullptr && (reply->mask & bit) != 0;
        std::free(reply);
        return on;
    }

    std::unique_ptr<hotkey::ShortcutService> service;
    int fences = 0;
};

TEST_F(X11ShortcutsTest, APressRunsOnPressOnceWhateverTheLockKeys) {
    int presses = 0;
    ASSERT_FALSE(service->Register("CmdOrCtrl+Shift+B", [&] { ++presses; }));
    ASSERT_FALSE(service->Register("CmdOrCtrl+Alt+Shift+Z", [&] { ++fences; }));
    struct Case {
        const char* locks;  // toggled before the press
        const char* state;
    };
    const Case cases[] = {
        {nullptr, "no lock"},        {"Num_Lock", "NumLock on"},     {"Caps_Lock", "NumLock and CapsLock on"},
        {"Num_Lock", "CapsLock on"}, {"Caps_Lock", "no lock again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        if (c.locks != nullptr) xdotool({"key", c.locks});
        const int before = presses;
        xdotool({"key", "ctrl+shift+b"});
        fence();
        EXPECT_EQ(presses, before + 1);
    }
    // Other modifiers make another combination.
    xdotool({"key", "ctrl+b", "shift+b", "ctrl+alt+shift+b"});
    fence();
    EXPECT_EQ(presses, 5);
}

TEST_F(X11ShortcutsTest, AHeldKeysRepeatsAreNoPressesInEitherFormXSendsThem) {
    auto* x11 = dynamic_cast<X11Shortcuts*>(service.get());
    int presses = 0;
    ASSERT_FALSE(service->Register("CmdOrCtrl+Shift+B", [&] { ++presses; }));
    const Result<X11Keymap> keymap = X11Keymap::Read(qtConnection());
    ASSERT_TRUE(keymap.ok());
    const std::uint16_t numLock = keymap.value.ModifierMaskOf(XK_Num_Lock);
    xcb_key_press_event_t event{};
    event.detail = keymap.value.KeycodesOf(KeysymOf(hotkey::Key::B)).at(0);
    event.root = event.event = xcb_setup_roots_iterator(xcb_get_setup(qtConnection())).data->root;
    auto send = [&](std::uint8_t type, std::uint32_t time, std::uint16_t state) {
        event.response_type = type;
        event.time = time;
        event.state = state;
        return x11->nativeEventFilter("xcb_generic_event_t", &event, nullptr);
    };
    constexpr std::uint16_t ctrlShift = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;
    EXPECT_TRUE(send(XCB_KEY_PRESS, 1000, ctrlShift | numLock));
    // Held: release/press pairs with one time, or presses alone.
    EXPECT_TRUE(send(XCB_KEY_RELEASE, 1500, ctrlShift | numLock));
    EXPECT_TRUE(send(XCB_KEY_PRESS, 1500, ctrlShift | numLock));
    EXPECT_TRUE(send(XCB_KEY_PRESS, 1530, ctrlShift | numLock));
    EXPECT_TRUE(send(XCB_KEY_RELEASE, 1600, ctrlShift | numLock));
    runUntil([&] { return presses > 0; });
    QCoreApplication::processEvents();
    EXPECT_EQ(presses, 1);
    // Pressed again.
    EXPECT_TRUE(send(XCB_KEY_PRESS, 2000, ctrlShift | XCB_MOD_MASK_LOCK));
    EXPECT_TRUE(send(XCB_KEY_RELEASE, 2100, ctrlShift));
    // The same key with other modifiers is no press of the shortcut, and not taken.
    EXPECT_FALSE(send(XCB_KEY_PRESS, 2200, XCB_MOD_MASK_CONTROL));
    // Sent by a client (the SendEvent bit), not typed.
    EXPECT_FALSE(send(XCB_KEY_PRESS | 0x80, 2300, ctrlShift));
    runUntil([&] { return presses > 1; });
    QCoreApplication::processEvents();
    EXPECT_EQ(presses, 2);
    // A press still queued when the shortcuts go is dropped with them.
    EXPECT_TRUE(send(XCB_KEY_PRESS, 3000, ctrlShift));
    service->UnregisterAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(presses, 2);
}

TEST_F(X11ShortcutsTest, AKeyAnotherProgramGrabbedIsRefusedByNameAndNothingOfItIsKept) {
    OtherClient other;
    // It holds the combination only with CapsLock on: the plain grab works, a later one fails.
    ASSERT_EQ(other.GrabCtrlShiftB(XCB_MOD_MASK_LOCK), 0);
    const Error refused = service->Register("CmdOrCtrl+Shift+B", [] {});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused.Message(), R"(shortcut "CmdOrCtrl+Shift+B": another program has taken it)");
    // The grabs made before the refusal were undone.
    EXPECT_EQ(other.GrabCtrlShiftB(0), 0);

    const Error unknown = service->Register("CmdOrCtrl+Shift+Foo", [] {});
    EXPECT_EQ(unknown.Message(), R"(shortcut "CmdOrCtrl+Shift+Foo": "Foo" is neither a modifier nor a key)");
}

TEST_F(X11ShortcutsTest, UnregisterAllLetsOtherProgramsHaveTheKeys) {
    ASSERT_FALSE(service->Register("CmdOrCtrl+Shift+B", [] {}));
    OtherClient other;
    EXPECT_EQ(other.GrabCtrlShiftB(0), kBadAccess);
    const Error twice = service->Register("ctrl+shift+b", [] {});
    EXPECT_EQ(twice.Message(), R"(shortcut "ctrl+shift+b": already registered)");
    service->UnregisterAll();
    EXPECT_EQ(other.GrabCtrlShiftB(0), 0);
    EXPECT_EQ(other.GrabCtrlShiftB(XCB_MOD_MASK_LOCK), 0);
}

TEST(CurrentModKeys, ReportsTheModifiersHeldOnTheXServer) {
    using namespace triggers;
    struct Case {
        QStringList keys;
        ModKeys mods;
    };
    const Case cases[] = {
        {{"shift"}, ModShift},
        {{"ctrl"}, ModCtrl},
        {{"alt"}, ModAlt},
        {{"ctrl", "alt", "shift"}, ModCtrl | ModAlt | ModShift},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.join('+').toStdString());
        EXPECT_EQ(platform::CurrentModKeys(), 0);
        xdotool(QStringList{"keydown"} + c.keys);
        EXPECT_TRUE(runUntil([&] { return platform::CurrentModKeys() == c.mods; }))
            << "reported " << int(platform::CurrentModKeys());
        xdotool(QStringList{"keyup"} + c.keys);
        EXPECT_TRUE(runUntil([&] { return platform::CurrentModKeys() == 0; }));
    }
}

TEST(CurrentPointer, ReportsWhereThePointerIsWithTheKeysHeld) {
    xdotool({"mousemove", "123", "45"});
    EXPECT_TRUE(runUntil([] {
        const auto p = platform::CurrentPointer();
        return p && p->Position.X == 123 && p->Position.Y == 45 && p->Mods == 0;
    }));
    xdotool({"mousemove", "0", "0", "keydown", "shift"});
    EXPECT_TRUE(runUntil([] {
        const auto p = platform::CurrentPointer();
        return p && p->Position.X == 0 && p->Position.Y == 0 && p->Mods == triggers::ModShift;
    }));
    xdotool({"keyup", "shift"});
}

TEST(CurrentPointer, TellsWhetherThePrimaryButtonIsHeld) {
    xdotool({"mousemove", "50", "60", "mousedown", "1"});
    EXPECT_TRUE(runUntil([] {
        const auto p = platform::CurrentPointer();
        return p && p->PrimaryHeld;
    }));
    xdotool({"mouseup", "1"});
    EXPECT_TRUE(runUntil([] {
        const auto p = platform::CurrentPointer();
        return p && !p->PrimaryHeld;
    }));
}

TEST(DesktopBlendsWindowOpacity, OnlyWhileACompositingManagerRuns) {
    EXPECT_FALSE(platform::DesktopBlendsWindowOpacity()) << "a bare X server blends nothing";
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted()) << "xcompmgr is one of the test command's packages";
    EXPECT_TRUE(runUntil([] { return platform::DesktopBlendsWindowOpacity(); }));
    compositor.terminate();
    compositor.waitForFinished();
    EXPECT_TRUE(runUntil([] { return !platform::DesktopBlendsWindowOpacity(); })) << "asked again, not kept";
}

}  // namespace
}  // namespace vantrel::platform
