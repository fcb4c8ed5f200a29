// Panels disappear as soon as the user turns to something else, and a close request only
// hides them: they are closed for real only while the application quits.
#pragma once

#include <functional>

class QWidget;

namespace vantrel::winplace {

// Installs, on window, an event filter that
//  - calls hide when the window loses activation to anything but one of its own child
//    windows (a dialog the panel opened keeps it up);
//  - on a close request lets the close through when quitting is given and returns true,
//    and otherwise refuses it and calls hide.
// An empty hide falls back to window->hide(). The filter lives as long as the window.
void HideOnBlurAndClose(QWidget* window, std::function<bool()> quitting, std::function<void()> hide);

}  // namespace vantrel::winplace
