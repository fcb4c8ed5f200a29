// Tells a running Vantrel.exe, as Windows would, that the session was locked or unlocked or
// that the computer is going to sleep or woke up: the message goes to the program's hidden
// listening window. Built by the Windows end-to-end test with MinGW and run under Wine.
// Usage: send_session_message lock|unlock|suspend|resume; exit 1 when no window listens.
#include <windows.h>
#include <wtsapi32.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: send_session_message lock|unlock|suspend|resume\n");
        return 2;
    }
    HWND window = FindWindowW(L"VantrelPowerEvents", nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "send_session_message: no listening window\n");
        return 1;
    }
    const char* what = argv[1];
    if (std::strcmp(what, "lock") == 0) {
        SendMessageW(window, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
    } else if (std::strcmp(what, "unlock") == 0) {
        SendMessageW(window, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
    } else if (std::strcmp(what, "suspend") == 0) {
        SendMessageW(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
    } else if (std::strcmp(what, "resume") == 0) {
        SendMessageW(window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    } else {
        std::fprintf(stderr, "send_session_message: unknown message %s\n", what);
        return 2;
    }
    return 0;
}
