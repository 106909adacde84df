// Asks an X11 window's program whether it still answers: sends the window
// manager's _NET_WM_PING and waits for the program to send it back to the
// root window, as a window manager does before it offers to kill a window
// that hangs. Exit 0 when it answered in time, 1 when not, 2 on bad use or
// a window that does not take the ping.
// Usage: fretlore-x11-ping WINDOW-ID [SECONDS]

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool TakesPing(Display* display, Window window, Atom ping)
{
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &protocols, &count) == 0) {
        return false;
    }
    bool found = false;
    for (int i = 0; i < count; ++i) {
        found = found || protocols[i] == ping;
    }
    XFree(protocols);
    return found;
}

void SendPing(Display* display, Window window, Atom protocolsAtom, Atom ping, Time stamp)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocolsAtom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = static_cast<long>(stamp);
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

bool IsAnswer(const XEvent& event, Atom protocolsAtom, Atom ping, Window window, Time stamp)
{
    return event.type == ClientMessage && event.xclient.message_type == protocolsAtom &&
           static_cast<Atom>(event.xclient.data.l[0]) == ping &&
           static_cast<Time>(event.xclient.data.l[1]) == stamp &&
           static_cast<Window>(event.xclient.data.l[2]) == window;
}

bool AwaitAnswer(Display* display, Atom protocolsAtom, Atom ping, Window window, Time stamp, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (IsAnswer(event, protocolsAtom, ping, window, stamp)) {
                return true;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(left.count()));
    }
}

// Errors (a window that went away meanwhile) are told by the exit status.
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s WINDOW-ID [SECONDS]\n", argv[0]);
        return 2;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const double seconds = argc == 3 ? std::atof(argv[2]) : 5.0;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Atom protocolsAtom = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    if (!TakesPing(display, window, ping)) {
        std::fprintf(stderr, "window %s does not take _NET_WM_PING\n", argv[1]);
        return 2;
    }
    // The answer comes to the root window.
    XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask | SubstructureNotifyMask);
    const auto stamp = static_cast<Time>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now().time_since_epoch())
                                             .count() &
                                         0xFFFFFFFF);
    SendPing(display, window, protocolsAtom, ping, stamp);
    const bool answered = AwaitAnswer(display, protocolsAtom, ping, window, stamp, seconds);
    XCloseDisplay(display);
    return answered ? 0 : 1;
}
