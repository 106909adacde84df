// Times a program's start-up as its user sees it: from the exec of the program
// to the map of its first top-level window, on the X display in $DISPLAY, and
// the program's peak resident memory; then ends the program.
//
// Usage: fretlore-startup-watch [--caption TEXT] [--settle MS] [--timeout MS] PROGRAM [ARG...]
//
// Prints one line: {"map_ns": N, "peak_bytes": N, "maps_before": N,
// "libraries": ["libc.so.6", ...]}.
// maps_before counts the top-level windows mapped before the one that counted
// (Wine may map windows of its own). Exit status 0, or 1 when the program did
// not map its window in time or ended on its own.
//
// Without a window manager, top-level windows are children of the root, so a
// watch on the root's substructure sees every one of them mapped. The
// program's clock starts in the child just before exec, written to a page the
// two processes share. The peak memory is the child's VmHWM, read after the
// window has been mapped for `settle` ms (the first paint, and with it the
// window's backing store, comes after the map) and before it is killed; the
// shared libraries are those the child has mapped then (/proc/PID/maps, with
// the DLLs Wine maps), by file name.

#include "XWatch.h"

#include <X11/Xlib.h>

#include <sys/mman.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string caption;  // empty: the first top-level window counts, whatever its name
    int settleMs = 500;
    int timeoutMs = 60'000;
    std::vector<char*> command;  // null-terminated
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    int i = 1;
    for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--caption")
            options.caption = argv[i + 1];
        else if (flag == "--settle")
            options.settleMs = std::atoi(argv[i + 1]);
        else if (flag == "--timeout")
            options.timeoutMs = std::atoi(argv[i + 1]);
        else
            return false;
    }
    if (i >= argc)
        return false;
    options.command.assign(argv + i, argv + argc);
    options.command.push_back(nullptr);
    return true;
}

// Waits for the MapNotify of a top-level window named as asked; the time it
// was seen, or none when the time ran out or the program ended first.
std::optional<long long> WaitForMap(Display* display, const Options& options, pid_t child, int& mapsBefore,
                                    bool& ended)
{
    const long long deadline = NowNs() + static_cast<long long>(options.timeoutMs) * 1'000'000;
    const int connection = ConnectionNumber(display);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.override_redirect)
                continue;
            const long long seen = NowNs();
            if (options.caption.empty() || WindowName(display, event.xmap.window) == options.caption)
                return seen;
            ++mapsBefore;
        }
        ended = waitpid(child, nullptr, WNOHANG) == child;
        if (ended || NowNs() > deadline)
            return std::nullopt;
        // Wake for the next event, or now and then to see whether the child is still there.
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(connection, &readable);
        timeval wait{0, 50'000};
        select(connection + 1, &readable, nullptr, nullptr, &wait);
    }
}

long long PeakResidentBytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            long long kib = 0;
            fields >> kib;
            return kib * 1024;
        }
    }
    return -1;
}

// The file names of the shared objects mapped into `pid`, as a JSON list.
std::string MappedLibraries(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> names;
    for (std::string line; std::getline(maps, line);) {
        if (line.find('/') == std::string::npos)
            continue;
        std::string name = line.substr(line.rfind('/') + 1);
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Shared objects, and under Wine the DLLs it maps as files.
        if (lower.find(".so") != std::string::npos ||
            (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".dll") == 0))
            names.insert(name);
    }
    std::string list = "[";
    for (const std::string& name : names) {
        // Library file names hold no quote or backslash to escape.
        list += (list.size() > 1 ? ", \"" : "\"") + name + "\"";
    }
    return list + "]";
}

void SleepMs(int ms)
{
    timespec pause{ms / 1000, static_cast<long>(ms % 1000) * 1'000'000};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: fretlore-startup-watch [--caption TEXT] [--settle MS] [--timeout MS] PROGRAM [ARG...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "fretlore-startup-watch: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // The watch is in place at the server before the program can map anything.
    XSync(display, False);

    auto* startNs = static_cast<long long*>(
        mmap(nullptr, sizeof(long long), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (startNs == MAP_FAILED)
        return 2;
    *startNs = 0;
    const pid_t child = fork();
    if (child < 0)
        return 2;
    if (child == 0)
        ExecWatched(options.command, startNs);

    int mapsBefore = 0;
    bool ended = false;
    const std::optional<long long> mapped = WaitForMap(display, options, child, mapsBefore, ended);
    long long peak = -1;
    std::string libraries = "[]";
    if (mapped) {
        SleepMs(options.settleMs);
        peak = PeakResidentBytes(child);
        libraries = MappedLibraries(child);
    }
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);
    if (!mapped || peak < 0) {
        std::fprintf(stderr, "fretlore-startup-watch: %s mapped no window named \"%s\"\n", options.command[0],
                     options.caption.c_str());
        return 1;
    }
    std::printf("{\"map_ns\": %lld, \"peak_bytes\": %lld, \"maps_before\": %d, \"libraries\": %s}\n",
                *mapped - *startNs, peak, mapsBefore, libraries.c_str());
    return 0;
}
