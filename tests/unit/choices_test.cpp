#include "core/config/choices.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel::config {
namespace {

// One choice: its values in list order, their exact stored texts, and what reading
// other spellings gives.
template <typename Value, std::size_t N>
struct Choice {
    const char* name;
    std::array<Value, N> values;
    std::array<std::string_view, N> texts;
    Value (*parse)(std::string_view);
    std::string_view (*text)(Value);
    std::vector<std::pair<std::string_view, Value>> reads;
};

template <typename Value, std::size_t N>
void check(const Choice<Value, N>& c) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < N; ++i) {
        EXPECT_EQ(c.text(c.values[i]), c.texts[i]);
        EXPECT_EQ(c.parse(c.texts[i]), c.values[i]) << '"' << c.texts[i] << '"';
    }
    for (const auto& [in, want] : c.reads)
        EXPECT_EQ(c.parse(in), want) << '"' << in << '"';
    // A number the enum does not name is written as the default, the first in the list.
    EXPECT_EQ(c.text(static_cast<Value>(99)), c.texts[0]);
}

TEST(Choices, EveryValueIsWrittenAsItsTextAndReadBackOtherSpellingsAsTheRulesSay) {
    check(Choice<ReminderStyle, 2>{
        "reminder style",
        kReminderStyles,
        {"notification", "fullscreen"},
        ParseReminderStyle,
        ReminderStyleText,
        // Only the exact text selects the prompt.
        {{"Fullscreen", ReminderStyle::Notification},
         {" fullscreen", ReminderStyle::Notification},
         {"", ReminderStyle::Notification},
         {"banner", ReminderStyle::Notification}},
    });
    check(Choice<Action, 3>{
        "trigger action",
        kActions,
        {"toggle", "rest", "focus"},
        ParseAction,
        ActionText,
        {{" Rest ", Action::Break},
         {"\tFOCUS\n", Action::Focus},
         {"TOGGLE", Action::Toggle},
         {"", Action::Toggle},
         {"rest now", Action::Toggle},
         {"pause", Action::Toggle}},
    });
    check(Choice<Corner, 5>{
        "hot corner",
        kCorners,
        {"off", "top_left", "top_right", "bottom_left", "bottom_right"},
        ParseCorner,
        CornerText,
        {{" Bottom_Right\t", Corner::BottomRight},
         {"TOP_LEFT", Corner::TopLeft},
         {"top-left", Corner::Off},
         {"", Corner::Off}},
    });
    check(Choice<CornerModifier, 4>{
        "hot-corner modifier",
        kCornerModifiers,
        {"off", "cmdorctrl", "shift", "alt"},
        ParseCornerModifier,
        CornerModifierText,
        {{" Option ", CornerModifier::Alt},
         {"opt", CornerModifier::Alt},
         {"Command", CornerModifier::CmdOrCtrl},
         {"ctrl", CornerModifier::CmdOrCtrl},
         {"cmd", CornerModifier::CmdOrCtrl},
         {"\tControl\r\n", CornerModifier::CmdOrCtrl},
         {"SHIFT ", CornerModifier::Shift},
         {"win", CornerModifier::Off},
         {"meta", CornerModifier::Off},
         {"alt+shift", CornerModifier::Off}},
    });
    check(Choice<EdgeSide, 2>{
        "edge side",
        {EdgeSide::Right, EdgeSide::Left},  // the default first
        {"right", "left"},
        ParseEdgeSide,
        EdgeSideText,
        {{" LEFT ", EdgeSide::Left},
         {"le ft", EdgeSide::Right},
         {"top", EdgeSide::Right},
         {"", EdgeSide::Right}},
    });
}

}  // namespace
}  // namespace vantrel::config
