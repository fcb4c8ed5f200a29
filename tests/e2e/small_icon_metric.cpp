// Prints the small-icon width Windows gives programs (GetSystemMetrics(SM_CXSMICON)), the
// size Vantrel draws its tray icon at. Built by the installer's end-to-end test with MinGW
// and run under Wine.
#include <windows.h>

#include <cstdio>

int main() {
    std::printf("%d\n", GetSystemMetrics(SM_CXSMICON));
    return 0;
}
