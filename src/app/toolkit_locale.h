// Hands the display language to Qt, so that its own texts (standard dialog buttons and
// the like) follow the program's locale.
#pragma once

namespace vantrel::app {

void WireToolkitLocale();

}  // namespace vantrel::app
