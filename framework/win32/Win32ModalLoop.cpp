// The modal loops, and the keyboard of every dialog whichever loop runs: its
// shortcuts first, then the dialog manager's Tab, Enter, Escape and mnemonics.

#include "framework/win32/Win32Backend.h"

#include "framework/win32/Win32BackendState.h"

#include <vector>

Win32Backend::State::ModalRun* Win32Backend::State::FindRun(::HWND hWnd)
{
    for (auto it = modalRuns.rbegin(); it != modalRuns.rend(); ++it) {
        if (it->hWnd == hWnd) {
            return &*it;
        }
    }
    return nullptr;
}

void Win32Backend::State::DropAccelerators(::HWND hWnd)
{
    if (const auto found = accelerators.find(hWnd); found != accelerators.end()) {
        ::DestroyAcceleratorTable(found->second);
        accelerators.erase(found);
    }
}

int Win32Backend::RunModalLoop(afx::HWND ours)
{
    ::HWND hWnd = Native(ours);
    if (!::IsWindow(hWnd)) {
        return -1;
    }
    m_state->modalRuns.push_back({hWnd, false, -1});
    ::ShowWindow(hWnd, SW_SHOWNORMAL);
    ::UpdateWindow(hWnd);
    MSG msg{};
    for (;;) {
        State::ModalRun* run = m_state->FindRun(hWnd);
        if (run == nullptr || run->ended || !::IsWindow(hWnd)) {
            break;
        }
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) {
            break;
        }
        if (got == 0) {
            // A quit request belongs to the outermost loop: pass it on.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    State::ModalRun* run = m_state->FindRun(hWnd);
    const int result = run != nullptr ? run->result : -1;
    std::erase_if(m_state->modalRuns, [hWnd](const State::ModalRun& r) { return r.hWnd == hWnd; });
    return result;
}

bool Win32Backend::PreTranslateMessage(MSG* msg)
{
    // The dialog the message is for, modal or not, whichever loop runs.
    ::HWND dialog = msg->hwnd != nullptr ? ::GetAncestor(msg->hwnd, GA_ROOT) : nullptr;
    if (!IsOurDialog(dialog) || !::IsWindowEnabled(dialog)) {
        return false;
    }
    // Shortcuts first, so that no control (a drop-down list's arrow keys and
    // letters, say) takes them.
    if (const auto found = m_state->accelerators.find(dialog);
        found != m_state->accelerators.end() && ::TranslateAcceleratorW(dialog, found->second, msg)) {
        return true;
    }
    return ::IsDialogMessageW(dialog, msg) != FALSE;
}

void Win32Backend::EndModalLoop(afx::HWND ours, int result)
{
    if (State::ModalRun* run = m_state->FindRun(Native(ours))) {
        run->ended = true;
        run->result = result;
        // Wakes the loop should it be waiting for a message.
        ::PostMessageW(Native(ours), WM_NULL, 0, 0);
    }
}

void Win32Backend::SetShortcuts(afx::HWND ours, std::span<const Shortcut> shortcuts)
{
    ::HWND dialog = Native(ours);
    if (!IsOurDialog(dialog)) {
        return;
    }
    m_state->DropAccelerators(dialog);
    std::vector<ACCEL> table;
    for (const Shortcut& shortcut : shortcuts) {
        BYTE flags = FVIRTKEY;
        flags |= shortcut.control ? FCONTROL : 0;
        flags |= shortcut.shift ? FSHIFT : 0;
        flags |= shortcut.alt ? FALT : 0;
        table.push_back({flags, static_cast<WORD>(shortcut.key), static_cast<WORD>(shortcut.command)});
    }
    if (table.empty()) {
        return;
    }
    if (HACCEL accelerators = ::CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()))) {
        m_state->accelerators[dialog] = accelerators;
    }
}
