/*
 * Assembles the Help window's words by looking up each section title and bullet by its catalog key
 * through i18n::T at the time of the call, so each call gives the texts of the locale in force
 * then. Sections lists four sections in display order. It reuses notifyBullets and
 * inactivityBullets for the two sections whose bullets are also offered on their own.
 */
#include "ui/help/help_texts.h"

#include <initializer_list>
#include <string_view>

#include "core/i18n/translate.h"

namespace vantrel::help {
namespace {

// Translates the keys in the order given, so the order of the keys is the order of the bullets;
// reserving first avoids regrowing the vector as it fills.
std::vector<std::string> texts(std::initializer_list<std::string_view> keys) {
    std::vector<std::string> out;
    out.reserve(keys.size());
    for (std::string_view key : keys)
        out.push_back(i18n::T(key));
    return out;
}

}  // namespace

std::vector<std::string> notifyBullets() {
    return texts({"help.section.notify.b1", "help.section.notify.b4", "help.section.notify.b2_win",
                  "help.section.notify.b3_win"});
}

std::vector<std::string> inactivityBullets() {
    return texts({"help.section.inactivity.win.b1", "help.section.inactivity.win.b2",
                  "help.section.inactivity.win.b3", "help.section.inactivity.win.b4",
                  "help.section.inactivity.win.b5"});
}

std::vector<Section> Sections() {
    return {
        {i18n::T("help.section.segments.title"),
         texts({"help.section.segments.b1", "help.section.segments.b2", "help.section.segments.b3",
                "help.section.segments.b4", "help.section.segments.b5"})},
        {i18n::T("help.section.notify.title"), notifyBullets()},
        {i18n::T("help.section.inactivity.title_win"), inactivityBullets()},
        {i18n::T("help.section.triggers.title"),
         texts({"help.section.triggers.b1", "help.section.triggers.b2", "help.section.triggers.b3",
                "help.section.triggers.b4"})},
    };
}

}  // namespace vantrel::help
