/*
 * Supplies the start-up watchers with a clock, window names and a launcher; stamps taken in parent
 * and child can be subtracted because CLOCK_MONOTONIC is system-wide.
 */
#include "XWatch.h"

#include <X11/Xutil.h>

#include <fcntl.h>
#include <unistd.h>

#include <ctime>

long long NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

std::string WindowName(Display* display, Window window)
{
    std::string name;
    XTextProperty property{};
    if (XGetWMName(display, window, &property) != 0 && property.value != nullptr) {
        name.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return name;
}

void ExecWatched(const std::vector<char*>& command, long long* startNs)
{
    const int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere >= 0) {
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
    }
    if (startNs != nullptr)
        *startNs = NowNs();
    execvp(command[0], command.data());
    // Reached only when execvp fails; _exit skips the stdio flush, so text buffered before the
    // fork is not written twice.
    _exit(127);
}
