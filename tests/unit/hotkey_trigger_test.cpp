// The hotkey trigger's registration rules, against a shortcut service that records.
#include "core/hotkey/hotkey.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantrel::hotkey {
namespace {

using config::Action;

// A shortcut service that records what it was asked and refuses what it is told to.
class FakeShortcuts final : public ShortcutService {
public:
    Error Register(const std::string& accelerator, std::function<void()> onPress) override {
        calls.push_back("register " + accelerator);
        if (refuse.count(accelerator)) return Error("hotkey " + accelerator + " is taken");
        registered[accelerator] = std::move(onPress);
        return {};
    }
    void UnregisterAll() override {
        calls.push_back("unregister");
        registered.clear();
    }
    void Press(const std::string& accelerator) { registered.at(accelerator)(); }

    std::vector<std::string> calls;
    std::map<std::string, std::function<void()>> registered;
    std::set<std::string> refuse;
};

TEST(HotkeyApply, RegistersTheTrimmedTextAndKeepsNothingOnRefusal) {
    FakeShortcuts service;
    std::vector<Action> fired;
    Hotkey hk(service, [&](Action a) { fired.push_back(a); });

    EXPECT_FALSE(hk.Apply("  CmdOrCtrl+Shift+B ", Action::Break));
    EXPECT_EQ(hk.Accelerator(), "CmdOrCtrl+Shift+B");
    service.Press("CmdOrCtrl+Shift+B");
    EXPECT_EQ(fired, std::vector<Action>{Action::Break});

    service.refuse.insert("Alt+F5");
    Error e = hk.Apply("Alt+F5", Action::Focus);
    EXPECT_TRUE(e);
    EXPECT_NE(e.Message().find("Alt+F5"), std::string::npos);
    EXPECT_EQ(hk.Accelerator(), "");
    EXPECT_TRUE(service.registered.empty()) << "the old shortcut is gone too";

    EXPECT_FALSE(hk.Apply("   ", Action::Toggle)) << "empty: no hotkey and no error";
    EXPECT_EQ(service.calls.back(), "unregister");

    EXPECT_FALSE(hk.Apply("Super+Alt+Space", Action::Toggle));
    hk.Suspend();
    EXPECT_TRUE(service.registered.empty());
    EXPECT_EQ(hk.Accelerator(), "Super+Alt+Space") << "suspended, still remembered";
    hk.Clear();
    EXPECT_EQ(hk.Accelerator(), "");
}

}  // namespace
}  // namespace vantrel::hotkey
