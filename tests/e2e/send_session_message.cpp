// Tells a running Vantrel.exe, as Windows would, that the session was locked or unlocked,
// that the computer is going to sleep or woke up, or that the session ends; or moves the mouse
// by nothing, as a hand on it would, which is the session's last input from then on. Built by
// the Windows end-to-end tests with MinGW and run under Wine.
// Usage: send_session_message lock|unlock|suspend|resume|end-session|input; exit 1 when no
// window listens (input needs none).
//
// lock to resume go to the program's hidden listening window. end-session does what Windows
// does at a logoff or shutdown: every top-level window of the program is asked
// (WM_QUERYENDSESSION), then told (WM_ENDSESSION), each within 5 s; then the process is
// ended, as Windows may end it as soon as its windows have answered. Exit 3 when a window
// refused, 4 when the process could not be ended.
#include <windows.h>
#include <wtsapi32.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct ProgramWindows {
    DWORD pid = 0;
    std::vector<HWND> windows;
};

BOOL CALLBACK collect(HWND window, LPARAM param) {
    auto* program = reinterpret_cast<ProgramWindows*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == program->pid) program->windows.push_back(window);
    return TRUE;
}

bool answered(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer) {
    return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, 5000, &answer) != 0;
}

int endSession(HWND listener) {
    ProgramWindows program;
    GetWindowThreadProcessId(listener, &program.pid);
    EnumWindows(collect, reinterpret_cast<LPARAM>(&program));
    DWORD_PTR answer = 0;
    for (HWND w : program.windows) {
        if (answered(w, WM_QUERYENDSESSION, 0, 0, answer) && answer == FALSE) {
            std::fprintf(stderr, "send_session_message: a window refused the end of the session\n");
            return 3;
        }
    }
    for (HWND w : program.windows)
        answered(w, WM_ENDSESSION, TRUE, 0, answer);
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, program.pid);
    if (process == nullptr || !TerminateProcess(process, 0) ||
        WaitForSingleObject(process, 5000) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "send_session_message: the process could not be ended (%lu)\n", GetLastError());
        return 4;
    }
    CloseHandle(process);
    std::printf("%zu windows told of the end of the session, then the process ended\n",
                program.windows.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: send_session_message lock|unlock|suspend|resume|end-session|input\n");
        return 2;
    }
    // Wine counts the time since the system started as idle until input comes: without this,
    // a program that counts idle time as a Break would begin one at once.
    if (std::strcmp(argv[1], "input") == 0) {
        INPUT move{};
        move.type = INPUT_MOUSE;
        move.mi.dwFlags = MOUSEEVENTF_MOVE;
        if (SendInput(1, &move, sizeof move) != 1) {
            std::fprintf(stderr, "send_session_message: input was refused (%lu)\n", GetLastError());
            return 1;
        }
        return 0;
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
    } else if (std::strcmp(what, "end-session") == 0) {
        return endSession(window);
    } else {
        std::fprintf(stderr, "send_session_message: unknown message %s\n", what);
        return 2;
    }
    return 0;
}
