// What the Help window says: four sections of bullets, looked up in the current locale.
//
// The catalog also keeps other builds' variants of the notification and away-from-desk
// texts; this program shows the "_win" ones on every platform it is built for. They name
// Vantrel.exe and the Windows notification settings, which is what the Windows build does;
// the Linux build shows them too, as the closest description the catalog holds.
#pragma once

#include <string>
#include <vector>

namespace vantrel::help {

struct Section {
    std::string title;
    std::vector<std::string> bullets;
};

// Segments, notifications, away from the desk, triggers: in the window's order.
std::vector<Section> Sections();

// The notification section's bullets: help.section.notify.b1, b4, b2_win, b3_win.
std::vector<std::string> notifyBullets();
// The away-from-desk section's bullets: help.section.inactivity.win.b1 to b5.
std::vector<std::string> inactivityBullets();

}  // namespace vantrel::help
