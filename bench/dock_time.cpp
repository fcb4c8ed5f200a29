// Start-up as a user sees it: the milliseconds from exec to the program's icon docked in the
// tray host, one line per start. Docked means what scripts/lib/display.sh's tray_icon_count
// means: a direct child of trayer's "panel" window larger than 1x1.
// Watched in process through xcb, woken by the panel's substructure events and checked every
// 0.2 ms besides: spawning xwininfo for each poll took a core from the program it timed.
// usage: vantrel_dock_time RUNS PROGRAM [ARG...]
#include <xcb/xcb.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

std::vector<xcb_window_t> Children(xcb_connection_t* x, xcb_window_t parent) {
    ReplyPtr<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(x, xcb_query_tree(x, parent), nullptr),
                                          &std::free};
    if (!tree) return {};
    const xcb_window_t* kids = xcb_query_tree_children(tree.get());
    return {kids, kids + xcb_query_tree_children_length(tree.get())};
}

std::string Name(xcb_connection_t* x, xcb_window_t w) {
    ReplyPtr<xcb_get_property_reply_t> prop{
        xcb_get_property_reply(x, xcb_get_property(x, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 64),
                               nullptr),
        &std::free};
    if (!prop) return {};
    return {static_cast<const char*>(xcb_get_property_value(prop.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(prop.get()))};
}

std::optional<xcb_window_t> FindPanel(xcb_connection_t* x, xcb_window_t under) {
    for (xcb_window_t w : Children(x, under)) {
        if (Name(x, w) == "panel") return w;
        if (auto found = FindPanel(x, w)) return found;
    }
    return std::nullopt;
}

int IconCount(xcb_connection_t* x, xcb_window_t panel) {
    const std::vector<xcb_window_t> kids = Children(x, panel);
    std::vector<xcb_get_geometry_cookie_t> asked;
    asked.reserve(kids.size());
    for (xcb_window_t w : kids)
        asked.push_back(xcb_get_geometry(x, w));
    int count = 0;
    for (auto cookie : asked) {
        ReplyPtr<xcb_get_geometry_reply_t> g{xcb_get_geometry_reply(x, cookie, nullptr), &std::free};
        if (g && g->width > 1 && g->height > 1) ++count;
    }
    return count;
}

void Drain(xcb_connection_t* x) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(x))
        std::free(e);
}

// Blocks until IconCount(panel) satisfies `done`, waking on the panel's events or every
// 0.2 ms. False when the X connection broke.
template <typename Done>
bool WaitFor(xcb_connection_t* x, xcb_window_t panel, Done done) {
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (!done(IconCount(x, panel))) {
        if (xcb_connection_has_error(x)) return false;
        const timespec pause{0, 200'000};
        ppoll(&fd, 1, &pause, nullptr);
        Drain(x);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM [ARG...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const std::optional<xcb_window_t> panel = FindPanel(x, root);
    if (!panel) {
        std::fprintf(stderr, "no tray host: no window named \"panel\"\n");
        return 1;
    }
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, *panel, XCB_CW_EVENT_MASK, &events);
    xcb_flush(x);
    if (!WaitFor(x, *panel, [](int n) { return n == 0; })) return 1;

    for (int run = 0; run < runs; ++run) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        pid_t pid = 0;
        // The program's own output stays out of the figures on stdout.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        const int err = posix_spawn(&pid, argv[2], &quiet, nullptr, argv + 2, environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (err != 0) {
            std::fprintf(stderr, "cannot start %s: %s\n", argv[2], std::strerror(err));
            return 1;
        }
        bool exited = false;
        const bool watched = WaitFor(x, *panel, [&](int n) {
            exited = waitpid(pid, nullptr, WNOHANG) == pid;
            return n >= 1 || exited;
        });
        const auto took = std::chrono::duration<double, std::milli>(Clock::now() - start);
        if (exited) {
            std::fprintf(stderr, "%s exited before its icon docked\n", argv[2]);
            return 1;
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (!watched || !WaitFor(x, *panel, [](int n) { return n == 0; })) {
            std::fprintf(stderr, "lost the X display\n");
            return 1;
        }
        std::printf("%.1f\n", took.count());
        std::fflush(stdout);
    }
    xcb_disconnect(x);
    return 0;
}
