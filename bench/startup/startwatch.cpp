// startwatch: starts a program and prints on one line what its start cost.
//   startwatch --window [--idle SECONDS] -- PROGRAM [ARGS...]   (on the X display in DISPLAY)
//     wall_ms: from the start to the first paint of its first top-level window on the display (the first
//     drawing the X server's DAMAGE extension reports in it); map_ms: to that window's mapping; cpu_ms:
//     on-CPU time of all the process's threads at the first paint; rss_kb: its resident memory after SECONDS
//     idle (default 3). The program is then sent SIGTERM (SIGKILL after 5 s). The display must belong to this
//     measurement.
//   startwatch --exit -- PROGRAM [ARGS...]
//     wall_ms and cpu_ms (user + system) until the program exits, rss_kb its peak resident memory.
//   --quiet sends the program's standard output to /dev/null; startwatch's line goes to its own.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

bool quiet = false;

pid_t start(char** argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (quiet)
            std::freopen("/dev/null", "w", stdout);
        execvp(argv[0], argv);
        std::fprintf(stderr, "startwatch: %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    return pid;
}

// The process's CPU clock: the time on a CPU of all its threads, those that have ended included (a worker
// thread that finished before the window was mapped still counts).
double cpuMsOf(pid_t pid) {
    clockid_t clock{};
    timespec ts{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &ts) != 0)
        return -1;
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

long rssKbOf(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f)) {
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1)
            break;
    }
    std::fclose(f);
    return kb;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A top-level window is watched for drawing from its creation on, so the program's first drawing cannot come
// before the watch does. Qt's windows have no background the server paints, so the first damage is the
// program's own first paint.
int watchWindow(char** argv, double idleSeconds) {
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startwatch: cannot open the display, or it has no DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    const double begin = nowMs();
    const pid_t pid = start(argv);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    Window mapped = 0;
    double mapMs = 0;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            // Top-level windows only; menus and tool tips are override-redirect.
            if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
                !event.xcreatewindow.override_redirect) {
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
                continue;
            }
            if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect &&
                !mapped) {
                mapped = event.xmap.window;
                mapMs = nowMs() - begin;
                continue;
            }
            if (event.type != damageEvent + XDamageNotify || !mapped ||
                reinterpret_cast<const XDamageNotifyEvent&>(event).drawable != mapped)
                continue;
            const double paint = nowMs() - begin;
            const double cpu = cpuMsOf(pid);
            usleep(useconds_t(idleSeconds * 1e6));
            const long rss = rssKbOf(pid);
            stop(pid);
            XCloseDisplay(display);
            std::printf("wall_ms=%.1f cpu_ms=%.1f rss_kb=%ld map_ms=%.1f\n", paint, cpu, rss, mapMs);
            return 0;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "startwatch: %s ended before painting a window\n", argv[0]);
            return 1;
        }
        if (nowMs() - begin > 60000) {
            stop(pid);
            std::fprintf(stderr, "startwatch: %s painted no window within 60 s\n", argv[0]);
            return 1;
        }
        poll(&connection, 1, 5);
    }
}

int watchExit(char** argv) {
    const double begin = nowMs();
    const pid_t pid = start(argv);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return 2;
    const double wall = nowMs() - begin;
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("wall_ms=%.2f cpu_ms=%.2f rss_kb=%ld\n", wall, cpu, usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
} // namespace

int main(int argc, char** argv) {
    bool window = false;
    double idle = 3;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--window") == 0)
            window = true;
        else if (std::strcmp(argv[i], "--exit") == 0)
            window = false;
        else if (std::strcmp(argv[i], "--quiet") == 0)
            quiet = true;
        else if (std::strcmp(argv[i], "--idle") == 0 && i + 1 < argc)
            idle = std::atof(argv[++i]);
    }
    if (i + 1 >= argc) {
        std::fprintf(stderr,
                     "usage: startwatch --window [--idle S] | --exit [--quiet] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    return window ? watchWindow(argv + i + 1, idle) : watchExit(argv + i + 1);
}
