#include "framework/qt/QtFrameExtents.h"

#include <QtGui/QGuiApplication>

#if defined(FRETLORE_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#endif

#if defined(FRETLORE_HAVE_XCB) && QT_CONFIG(xcb)

#include <xcb/xcb.h>

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

struct Atoms {
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t request = XCB_ATOM_NONE;
    xcb_atom_t extents = XCB_ATOM_NONE;
};

// Interned once a run, in one exchange with the server: every name goes out
// before the first answer is taken.
const Atoms& InternedAtoms(xcb_connection_t* connection)
{
    static const Atoms atoms = [connection] {
        static constexpr const char* kNames[] = {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS",
                                                 "_NET_FRAME_EXTENTS"};
        xcb_intern_atom_cookie_t cookies[std::size(kNames)];
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            cookies[i] =
                xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(kNames[i])), kNames[i]);
        }
        xcb_atom_t found[std::size(kNames)];
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            const ReplyPtr<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(connection, cookies[i], nullptr), &std::free);
            found[i] = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        }
        return Atoms{found[0], found[1], found[2]};
    }();
    return atoms;
}

bool Supports(xcb_connection_t* connection, xcb_get_property_cookie_t supported, xcb_atom_t wanted)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, supported, nullptr),
                                                   &std::free);
    if (reply == nullptr || reply->type != XCB_ATOM_ATOM || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == wanted) {
            return true;
        }
    }
    return false;
}

xcb_get_property_cookie_t AskExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    return xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4);
}

// The extents asked for; `missing`, where given, tells of a window this
// connection cannot see (another display).
std::optional<QMargins> ReadExtents(xcb_connection_t* connection, xcb_get_property_cookie_t asked,
                                    bool* missing = nullptr)
{
    xcb_generic_error_t* error = nullptr;
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, asked, &error),
                                                   &std::free);
    if (missing != nullptr) {
        *missing = error != nullptr;
    }
    std::free(error);
    if (reply == nullptr || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16) {
        return std::nullopt;
    }
    // Left, right, top, bottom.
    const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                    static_cast<int>(sides[3]));
}

// Whether `event` says the window manager has set `window`'s frame extents.
bool IsExtentsSet(const xcb_generic_event_t& event, xcb_window_t window, xcb_atom_t extents)
{
    if ((event.response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    return change.window == window && change.atom == extents && change.state == XCB_PROPERTY_NEW_VALUE;
}

// Asks the window manager for `window`'s frame and waits until `giveUp` for
// the property it answers with. On a connection of its own: Qt's thread
// takes every event of Qt's connection, and the property's change is an
// event; here it comes to this wait alone.
std::optional<QMargins> RequestExtents(xcb_window_t root, xcb_window_t window, const Atoms& atoms,
                                       std::chrono::steady_clock::time_point giveUp)
{
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> watcher(xcb_connect(nullptr, nullptr),
                                                                               &xcb_disconnect);
    if (xcb_connection_has_error(watcher.get())) {
        return std::nullopt;
    }
    xcb_connection_t* connection = watcher.get();
    // The change is watched for before the request goes: the window manager
    // cannot answer before this connection hears of it.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    const xcb_get_property_cookie_t known = AskExtents(connection, window, atoms.extents);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atoms.request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    bool missing = false;
    if (std::optional<QMargins> told = ReadExtents(connection, known, &missing); told || missing) {
        return told;
    }
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* next = xcb_poll_for_event(connection)) {
            const bool set = IsExtentsSet(*next, window, atoms.extents);
            std::free(next);
            if (set) {
                return ReadExtents(connection, AskExtents(connection, window, atoms.extents));
            }
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(connection) ||
            (::poll(&readable, 1, static_cast<int>(left)) < 0 && errno != EINTR)) {
            return std::nullopt;
        }
    }
}

}  // namespace

std::optional<QMargins> AskFrameExtents(QWidget& window)
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr || !window.isWindow()) {
        return std::nullopt;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const Atoms& atoms = InternedAtoms(connection);
    if (screen == nullptr || atoms.supported == XCB_ATOM_NONE || atoms.request == XCB_ATOM_NONE ||
        atoms.extents == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Both questions in one exchange.
    const xcb_get_property_cookie_t supported =
        xcb_get_property(connection, 0, screen->root, atoms.supported, XCB_ATOM_ATOM, 0, 4096);
    const xcb_get_property_cookie_t known = AskExtents(connection, id, atoms.extents);
    const bool asks = Supports(connection, supported, atoms.request);
    std::optional<QMargins> extents = ReadExtents(connection, known);
    if (!asks || extents.has_value()) {
        return extents;
    }
    // A window manager that let one request go unanswered is not waited
    // for again.
    static bool unanswered = false;
    if (unanswered) {
        return std::nullopt;
    }
    // A window manager that claims the request answers at once, so the start
    // waits a moment at most.
    extents = RequestExtents(screen->root, id, atoms,
                             std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
    unanswered = !extents.has_value();
    return extents;
}

#else

std::optional<QMargins> AskFrameExtents(QWidget&)
{
    return std::nullopt;
}

#endif
