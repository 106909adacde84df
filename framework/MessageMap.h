#pragma once

// Message tables: each class that handles window messages declares one table,
// in its own order, with its base class's table behind it. A message, or a
// WM_COMMAND with a notification code and a control number, goes to the first
// entry that matches, searching the class's table first and then its bases'.
// What no table holds gets the default handling.
//
//   const MessageMap* CMyDlg::GetMessageMap() const
//   {
//       static const MessageEntry entries[] = {
//           OnMessage<&CMyDlg::OnPaint>(WM_PAINT),
//           OnCommand<&CMyDlg::OnGo>(BN_CLICKED, IDC_GO),
//       };
//       static const MessageMap map{&CDialog::GetThisMessageMap, entries};
//       return &map;
//   }
//
// Handlers may take nothing, (UINT, LPARAM) as OnSysCommand does, or one
// argument that the entry carries (OnCommand's third parameter); OnNotify's
// take the notification's structure. They may return nothing, a BOOL or a
// handle, which becomes the message's result.

#include "framework/AfxNamespace.h"
#include "framework/WinTypes.h"

#include <span>
#include <type_traits>

namespace afx {

class CCmdTarget;
struct MessageEntry;

using MessageThunk = LRESULT (*)(CCmdTarget& target, const MessageEntry& entry, WPARAM wParam, LPARAM lParam);

struct MessageEntry {
    UINT message = 0;  // WM_COMMAND or WM_NOTIFY for commands and notifications
    UINT code = 0;     // WM_COMMAND and WM_NOTIFY only: the notification code
    UINT id = 0;       // WM_COMMAND and WM_NOTIFY only: the control or command number
    MessageThunk thunk = nullptr;
    const void* argument = nullptr;  // handed to a handler that takes one

    // Whether this entry handles `message` with `wParam` and `lParam` (for
    // WM_NOTIFY, the header that names the control and the code).
    bool Matches(UINT msg, WPARAM wParam, LPARAM lParam = 0) const
    {
        if (msg != message) {
            return false;
        }
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            return header != nullptr && header->code == code && header->idFrom == id;
        }
        if (message != WM_COMMAND) {
            return true;
        }
        return HIWORD(wParam) == code && LOWORD(wParam) == id;
    }
};

struct MessageMap {
    const MessageMap* (*base)() = nullptr;  // the base class's table, or none
    std::span<const MessageEntry> entries;
};

// The first entry of `map` or of the tables behind it that handles `message`
// with `wParam` and `lParam`, or null.
const MessageEntry* FindMessageEntry(const MessageMap* map, UINT message, WPARAM wParam, LPARAM lParam = 0);

namespace message_map_detail {

template <typename T>
struct MemberTraits;

template <typename C, typename R, typename... A>
struct MemberTraits<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
};

template <typename C, typename R, typename... A>
struct MemberTraits<R (C::*)(A...) const> {
    using Class = C;
    using Result = R;
};

template <typename R>
LRESULT ToResult(R value)
{
    if constexpr (std::is_pointer_v<R>) {
        return reinterpret_cast<LRESULT>(value);
    } else {
        return static_cast<LRESULT>(value);
    }
}

template <typename Class, typename R, typename Arg>
R CallWithArgument(Class& self, const void* argument, R (Class::*handler)(const Arg&))
{
    return (self.*handler)(*static_cast<const Arg*>(argument));
}

template <auto Handler>
LRESULT Invoke(CCmdTarget& target, const MessageEntry& entry, WPARAM wParam, LPARAM lParam)
{
    using Traits = MemberTraits<decltype(Handler)>;
    using Class = typename Traits::Class;
    using Result = typename Traits::Result;
    auto& self = static_cast<Class&>(target);
    auto call = [&]() -> Result {
        if constexpr (std::is_invocable_v<decltype(Handler), Class&>) {
            (void)entry;
            (void)wParam;
            (void)lParam;
            return (self.*Handler)();
        } else if constexpr (std::is_invocable_v<decltype(Handler), Class&, UINT, LPARAM>) {
            (void)entry;
            return (self.*Handler)(static_cast<UINT>(wParam), lParam);
        } else {
            (void)wParam;
            (void)lParam;
            return CallWithArgument(self, entry.argument, Handler);
        }
    };
    if constexpr (std::is_void_v<Result>) {
        call();
        return 0;
    } else {
        return ToResult(call());
    }
}

template <typename T>
struct NotifyTraits;

template <typename C, typename R, typename N>
struct NotifyTraits<R (C::*)(const N&)> {
    using Class = C;
    using Result = R;
    using Notification = N;
};

// A WM_NOTIFY handler takes the notification's structure (NMHDR or one that
// starts with it) as the control sent it.
template <auto Handler>
LRESULT InvokeNotify(CCmdTarget& target, const MessageEntry&, WPARAM, LPARAM lParam)
{
    using Traits = NotifyTraits<decltype(Handler)>;
    auto& self = static_cast<typename Traits::Class&>(target);
    const auto& notification = *reinterpret_cast<const typename Traits::Notification*>(lParam);
    if constexpr (std::is_void_v<typename Traits::Result>) {
        (self.*Handler)(notification);
        return 0;
    } else {
        return ToResult((self.*Handler)(notification));
    }
}

}  // namespace message_map_detail

// An entry for window message `message`.
template <auto Handler>
constexpr MessageEntry OnMessage(UINT message)
{
    return MessageEntry{message, 0, 0, &message_map_detail::Invoke<Handler>, nullptr};
}

// An entry for WM_COMMAND with notification `code` from control `id`.
template <auto Handler>
constexpr MessageEntry OnCommand(UINT code, UINT id)
{
    return MessageEntry{WM_COMMAND, code, id, &message_map_detail::Invoke<Handler>, nullptr};
}

// The same, handing `argument` (which must outlive the table) to the handler.
template <auto Handler, typename Arg>
MessageEntry OnCommand(UINT code, UINT id, const Arg& argument)
{
    return MessageEntry{WM_COMMAND, code, id, &message_map_detail::Invoke<Handler>, &argument};
}

// An entry for WM_NOTIFY with notification `code` from control `id`; the
// handler takes the structure that code comes with (NMMOUSE for NM_CLICK,
// NMKEY for NM_KEYDOWN).
template <auto Handler>
constexpr MessageEntry OnNotify(UINT code, UINT id)
{
    return MessageEntry{WM_NOTIFY, code, id, &message_map_detail::InvokeNotify<Handler>, nullptr};
}

// The root of everything that has a message table.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // This object's table, with its bases' tables behind it.
    virtual const MessageMap* GetMessageMap() const;
    // The root's own table: empty.
    static const MessageMap* GetThisMessageMap();

    // Runs the handler that this object's tables hold for `message` with
    // `wParam`; false, with `*result` untouched, when there is none.
    bool DispatchToHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
};

}  // namespace afx
