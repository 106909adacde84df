// Times how the program answers a user, from outside it, on the X display in
// $DISPLAY (no window manager): real input through XTest, and what it draws
// seen through the Damage extension, which reports every rendering into a
// window's pixels as the X server performs it.
//
// Usage: fretlore-feel-watch [--opens N] [--picks N] [--plays N] [--monitor SOURCE]
//                            [--timeout MS] PROGRAM [ARG...]
//
// Starts PROGRAM, waits for its main window ("Fretlore") to be mapped and
// painted, and then measures, each time from the moment the input was sent:
//   open:  Ctrl+D to the diagram window mapped and drawn; the first opening,
//          then N more after closing it as a window manager would
//          (WM_DELETE_WINDOW);
//   pick:  a key Down (or Up) in the focused chord list to both the main
//          window (the tab box) and the diagram window drawn, N times;
//   play:  a click on the diagram window's Play button to the first sample
//          that is not silence at the sound server's SOURCE (a null sink's
//          monitor, recorded with parec), N times, each after the window was
//          closed (which stops the sound) and opened again.
// A window counts as drawn at its last rendering after the input, once it has
// rendered nothing more for a moment (Qt draws a window in one pass, Wine
// control by control). Before each input the windows are left until nothing
// has rendered for a while, so one answer is not counted in the next.
//
// Prints one line of JSON: {"open_first_ms": x, "open_ms": [...], "pick_ms":
// [...], "play_ms": [...], "failures": N}; a sample whose answer did not come
// within the time-out counts as a failure and is left out. Exit status 0, or
// 1 when the main window never came.

#include "XWatch.h"

#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr long long kMs = 1'000'000;
// How long nothing may render before the next input is sent.
constexpr long long kQuietNs = 150 * kMs;
// How long the monitor must stay silent before a sound counts as stopped.
constexpr long long kSilentNs = 100 * kMs;
// How long a window must draw nothing more before its answer counts as
// drawn: Wine draws a window control by control, a millisecond or so apart.
constexpr long long kSettleNs = 30 * kMs;

struct Options {
    int opens = 20;
    int picks = 40;
    int plays = 0;
    std::string monitor;
    long long timeoutNs = 10'000 * kMs;
    std::vector<char*> command;  // null-terminated
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    int i = 1;
    for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--opens")
            options.opens = std::atoi(argv[i + 1]);
        else if (flag == "--picks")
            options.picks = std::atoi(argv[i + 1]);
        else if (flag == "--plays")
            options.plays = std::atoi(argv[i + 1]);
        else if (flag == "--monitor")
            options.monitor = argv[i + 1];
        else if (flag == "--timeout")
            options.timeoutNs = std::atoll(argv[i + 1]) * kMs;
        else
            return false;
    }
    if (i >= argc || (options.plays > 0 && options.monitor.empty()))
        return false;
    options.command.assign(argv + i, argv + argc);
    options.command.push_back(nullptr);
    return true;
}

// parec recording the monitor as 16-bit mono, with a short latency so that a
// sample reaches the pipe soon after the server has mixed it.
pid_t StartRecorder(const std::string& monitor, int& output)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        const int nowhere = open("/dev/null", O_WRONLY);
        if (nowhere >= 0)
            dup2(nowhere, STDERR_FILENO);
        const std::string device = "--device=" + monitor;
        execlp("parec", "parec", device.c_str(), "--raw", "--format=s16le", "--channels=1", "--rate=44100",
               "--latency-msec=1", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    output = pipeEnds[0];
    fcntl(output, F_SETFL, fcntl(output, F_GETFL) | O_NONBLOCK);
    return pid;
}

class Watch {
public:
    Watch(Display* display, int damageEvent, int recorder)
        : m_display(display), m_damageEvent(damageEvent), m_recorder(recorder)
    {}

    Window main = 0;
    Window diagram = 0;
    std::map<Window, long long> rendered;  // the last rendering seen in each watched window
    std::map<Window, bool> mapped;
    long long lastSound = 0;  // the last time the monitor held a sample that is not silence
    long long lastHeard = 0;  // the last time the monitor delivered anything

    // Handles what arrives until `done` or `deadline`; false when the deadline came first.
    bool Until(const std::function<bool()>& done, long long deadline)
    {
        const int connection = ConnectionNumber(m_display);
        for (;;) {
            Drain();
            if (done())
                return true;
            const long long now = NowNs();
            if (now > deadline)
                return false;
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(connection, &readable);
            int highest = connection;
            if (m_recorder >= 0) {
                FD_SET(m_recorder, &readable);
                highest = std::max(highest, m_recorder);
            }
            // Wakes at least every few milliseconds, for the quiet and silence conditions.
            timeval wait{0, 2'000};
            select(highest + 1, &readable, nullptr, nullptr, &wait);
        }
    }

    // Waits until nothing has rendered in the watched windows for kQuietNs
    // (and, with a recorder, the monitor has been silent for kSilentNs).
    bool Quiet(long long timeoutNs)
    {
        return Until(
            [this] {
                const long long now = NowNs();
                for (const auto& [window, at] : rendered) {
                    if (now - at < kQuietNs)
                        return false;
                }
                // With a recorder: it records, and what it records is silence.
                return m_recorder < 0 || (now - lastHeard < kSilentNs && now - lastSound >= kSilentNs);
            },
            NowNs() + timeoutNs);
    }

    // Once each of `windows` has rendered after `sent` and then nothing more
    // for kSettleNs: the last of those renderings, or none at `deadline`.
    std::optional<long long> LastRendering(const std::vector<Window>& windows, long long sent,
                                           long long deadline)
    {
        const bool settled = Until(
            [&] {
                const long long now = NowNs();
                for (const Window window : windows) {
                    if (rendered[window] <= sent || now - rendered[window] < kSettleNs)
                        return false;
                }
                return true;
            },
            deadline);
        if (!settled)
            return std::nullopt;
        long long last = 0;
        for (const Window window : windows)
            last = std::max(last, rendered[window]);
        return last;
    }

    void WatchRendering(Window window)
    {
        if (m_damages.count(window) == 0) {
            m_damages[window] = XDamageCreate(m_display, window, XDamageReportNonEmpty);
            rendered[window] = 0;  // nothing drawn yet
        }
    }

private:
    void Drain()
    {
        while (XPending(m_display) > 0) {
            XEvent event{};
            XNextEvent(m_display, &event);
            const long long seen = NowNs();
            if (event.type == m_damageEvent + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                rendered[damage.drawable] = seen;
                XDamageSubtract(m_display, damage.damage, None, None);
            } else if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                // Watched from its creation, so that no rendering after its map is missed.
                WatchRendering(event.xcreatewindow.window);
            } else if (event.type == MapNotify && !event.xmap.override_redirect) {
                const Window window = event.xmap.window;
                mapped[window] = true;
                WatchRendering(window);
                const std::string name = WindowName(m_display, window);
                if (name == "Fretlore")
                    main = window;
                else if (name == std::string(DiagramDialogTemplate().caption))
                    diagram = window;
            } else if (event.type == UnmapNotify) {
                mapped[event.xunmap.window] = false;
            }
        }
        if (m_recorder >= 0) {
            std::int16_t samples[2048];
            for (;;) {
                const ssize_t got = read(m_recorder, samples, sizeof samples);
                if (got <= 0)
                    break;
                const long long seen = NowNs();
                lastHeard = seen;
                for (ssize_t i = 0; i < got / 2; ++i) {
                    if (samples[i] != 0) {
                        lastSound = seen;
                        break;
                    }
                }
            }
        }
    }

    Display* m_display;
    int m_damageEvent;
    int m_recorder;
    std::map<Window, Damage> m_damages;
};

void Key(Display* display, KeySym symbol, bool control)
{
    const KeyCode ctrl = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode key = XKeysymToKeycode(display, symbol);
    if (control)
        XTestFakeKeyEvent(display, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    if (control)
        XTestFakeKeyEvent(display, ctrl, False, CurrentTime);
    XFlush(display);
}

// Asks the window to close, as a window manager's close button does.
void Close(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// The Play button's middle on the screen: its place in the window's template,
// in dialog units, scaled by the window's size against the template's.
std::optional<std::pair<int, int>> PlayButtonAt(Display* display, Window window)
{
    const afx::DialogTemplate& dialog = DiagramDialogTemplate();
    const afx::DialogItemTemplate* play = dialog.FindItem(IDC_PLAY);
    XWindowAttributes attributes{};
    if (play == nullptr || XGetWindowAttributes(display, window, &attributes) == 0)
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return std::make_pair(x + (2 * play->x + play->cx) * attributes.width / (2 * dialog.cx),
                          y + (2 * play->y + play->cy) * attributes.height / (2 * dialog.cy));
}

void Click(Display* display, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
}

void Release(Display* display)
{
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

std::string List(const std::vector<double>& values)
{
    std::string text = "[";
    for (const double value : values) {
        char number[32];
        std::snprintf(number, sizeof number, "%s%.3f", text.size() > 1 ? ", " : "", value);
        text += number;
    }
    return text + "]";
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: fretlore-feel-watch [--opens N] [--picks N] [--plays N --monitor SOURCE] "
                     "[--timeout MS] PROGRAM [ARG...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    int xtest[4];
    if (display == nullptr || !XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XTestQueryExtension(display, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) {
        std::fprintf(stderr, "fretlore-feel-watch: no display with the Damage and XTest extensions\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    int recorder = -1;
    const pid_t recorderPid = options.plays > 0 ? StartRecorder(options.monitor, recorder) : -1;
    const pid_t child = fork();
    if (child < 0)
        return 2;
    if (child == 0)
        ExecWatched(options.command);

    Watch watch(display, damageEvent, recorder);
    const auto deadline = [&options] { return NowNs() + options.timeoutNs; };
    int failures = 0;
    std::optional<double> openFirst;
    std::vector<double> opens;
    std::vector<double> picks;
    std::vector<double> plays;

    // Ctrl+D to the diagram window mapped and rendered; false when it did not come.
    const auto openDiagram = [&]() -> std::optional<double> {
        // A click on the diagram window takes the keyboard there, and closing
        // it leaves the keyboard nowhere: the main window gets it back, as a
        // window manager would give it.
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        if (focus != watch.main) {
            XSetInputFocus(display, watch.main, RevertToParent, CurrentTime);
            XFlush(display);
        }
        if (!watch.Quiet(options.timeoutNs))
            return std::nullopt;
        const long long sent = NowNs();
        Key(display, XK_d, true);
        if (!watch.Until([&] { return watch.diagram != 0 && watch.mapped[watch.diagram]; }, deadline()))
            return std::nullopt;
        const std::optional<long long> drawn = watch.LastRendering({watch.diagram}, sent, deadline());
        if (!drawn)
            return std::nullopt;
        return (*drawn - sent) / 1e6;
    };
    const auto closeDiagram = [&] {
        Close(display, watch.diagram);
        return watch.Until([&] { return !watch.mapped[watch.diagram]; }, deadline());
    };

    const bool started =
        watch.Until([&] { return watch.main != 0 && watch.rendered[watch.main] > 0; }, deadline()) &&
        watch.Quiet(options.timeoutNs);
    if (started) {
        openFirst = openDiagram();
        for (int i = 0; i < options.opens && openFirst; ++i) {
            if (!closeDiagram())
                break;
            if (const auto ms = openDiagram())
                opens.push_back(*ms);
            else
                ++failures;
        }
        // The picks, with the window open: down the list and up again.
        for (int i = 0; i < options.picks && watch.diagram != 0 && watch.mapped[watch.diagram]; ++i) {
            if (!watch.Quiet(options.timeoutNs)) {
                ++failures;
                continue;
            }
            const long long sent = NowNs();
            Key(display, (i / 10) % 2 == 0 ? XK_Down : XK_Up, false);
            if (const auto drawn = watch.LastRendering({watch.main, watch.diagram}, sent, deadline()))
                picks.push_back((*drawn - sent) / 1e6);
            else
                ++failures;
        }
        for (int i = 0; i < options.plays && watch.diagram != 0; ++i) {
            // Closed and opened again: a sound still playing stops, and the monitor falls silent.
            if (!closeDiagram() || !openDiagram() || !watch.Quiet(options.timeoutNs)) {
                ++failures;
                continue;
            }
            const auto at = PlayButtonAt(display, watch.diagram);
            if (!at) {
                ++failures;
                continue;
            }
            Click(display, at->first, at->second);
            // The button acts on the release, as a click ends.
            const long long sent = NowNs();
            Release(display);
            if (watch.Until([&] { return watch.lastSound > sent; }, deadline()))
                plays.push_back((watch.lastSound - sent) / 1e6);
            else
                ++failures;
        }
    }

    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (recorderPid > 0) {
        kill(recorderPid, SIGTERM);
        waitpid(recorderPid, nullptr, 0);
    }
    XCloseDisplay(display);
    if (!started) {
        std::fprintf(stderr, "fretlore-feel-watch: %s mapped no main window\n", options.command[0]);
        return 1;
    }
    std::printf(
        "{\"open_first_ms\": %s, \"open_ms\": %s, \"pick_ms\": %s, \"play_ms\": %s, \"failures\": %d}\n",
        openFirst ? std::to_string(*openFirst).c_str() : "null", List(opens).c_str(), List(picks).c_str(),
        List(plays).c_str(), failures + (openFirst ? 0 : 1));
    return 0;
}
