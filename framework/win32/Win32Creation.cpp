// Dialogs made by the dialog manager from their templates, hidden until the
// framework shows them; the pictures on them and the program's icon, made
// from the bytes of their files.

#include "framework/win32/Win32Backend.h"

#include "framework/DialogResourceBytes.h"

#include "framework/win32/Win32BackendState.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The image of an .ico file closest to `size` pixels square, as the icon
// resource bytes CreateIconFromResourceEx takes (the file's directory names
// where each image lies).
std::span<const std::uint8_t> IcoImage(std::span<const std::uint8_t> file, int size)
{
    auto word = [&file](std::size_t at) { return static_cast<unsigned>(file[at] | (file[at + 1] << 8)); };
    auto dword = [&](std::size_t at) { return word(at) | (word(at + 2) << 16); };
    if (file.size() < 6 || word(0) != 0 || word(2) != 1) {
        return {};
    }
    const unsigned count = word(4);
    std::span<const std::uint8_t> best;
    int bestScore = -1;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        if (entry + 16 > file.size()) {
            break;
        }
        const int width = file[entry] == 0 ? 256 : file[entry];
        const unsigned bits = word(entry + 6);
        const std::size_t length = dword(entry + 8);
        const std::size_t offset = dword(entry + 12);
        if (offset > file.size() || length > file.size() - offset) {
            continue;
        }
        // The exact size first, then the larger ones (scaled down), then the
        // rest; more colours win among equals.
        const int sizeScore = width == size ? 3000 : width > size ? 2000 - width : 1000 + width;
        const int score = sizeScore * 64 + static_cast<int>(std::min(bits, 63u));
        if (score > bestScore) {
            bestScore = score;
            best = file.subspan(offset, length);
        }
    }
    return best;
}

// A bitmap made from the bytes of a .bmp file, or null.
HBITMAP BitmapFromFile(std::span<const std::uint8_t> file)
{
    if (file.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) || file[0] != 'B' ||
        file[1] != 'M') {
        return nullptr;
    }
    BITMAPFILEHEADER header;
    std::memcpy(&header, file.data(), sizeof header);
    if (header.bfOffBits >= file.size()) {
        return nullptr;
    }
    const auto* info = reinterpret_cast<const BITMAPINFO*>(file.data() + sizeof(BITMAPFILEHEADER));
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        return bitmap;
    }
    BITMAP shape{};
    ::GetObjectW(bitmap, sizeof shape, &shape);
    const std::size_t size =
        static_cast<std::size_t>(shape.bmWidthBytes) * static_cast<std::size_t>(shape.bmHeight);
    std::memcpy(bits, file.data() + header.bfOffBits, std::min(size, file.size() - header.bfOffBits));
    return bitmap;
}

// The dialog template's bytes as the dialog manager takes them, shown only
// once the framework says so.
void MakeHidden(std::vector<std::uint8_t>& bytes)
{
    const bool extended = bytes.size() >= 16 && bytes[2] == 0xFF && bytes[3] == 0xFF;
    const std::size_t styleAt = extended ? 12 : 0;
    if (bytes.size() >= styleAt + 4) {
        bytes[styleAt + 3] &= static_cast<std::uint8_t>(~(WS_VISIBLE >> 24));
    }
}

}  // namespace

void Win32Backend::State::ForgetPictures(::HWND hWnd)
{
    for (HBITMAP bitmap : bitmaps[hWnd]) {
        ::DeleteObject(bitmap);
    }
    bitmaps.erase(hWnd);
}

afx::HWND Win32Backend::CreateDialogWindow(const afx::DialogTemplate& tmpl, afx::HWND owner,
                                           const afx::ResourceSource& resources, afx::LPARAM initParam)
{
    HINSTANCE module = ::GetModuleHandleW(nullptr);
    std::vector<std::uint8_t> bytes;
    bool fromModule = false;
    if (HRSRC found =
            ::FindResourceW(module, MAKEINTRESOURCEW(tmpl.id), MAKEINTRESOURCEW(5) /* RT_DIALOG */)) {
        HGLOBAL loaded = ::LoadResource(module, found);
        const auto* data = static_cast<const std::uint8_t*>(::LockResource(loaded));
        const DWORD size = ::SizeofResource(module, found);
        if (data != nullptr && size != 0) {
            bytes.assign(data, data + size);
            fromModule = true;
        }
    }
    if (!fromModule) {
        // No resource in this executable (the backend's own tests): the same
        // bytes the resource compiler would have stored.
        bytes = afx::DialogResourceBytes(tmpl);
    }
    MakeHidden(bytes);

    const ::HWND activeBefore = ::GetActiveWindow();
    const ::HWND focusBefore = ::GetFocus();
    ::HWND hWnd = ::CreateDialogIndirectParamW(module, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                               Native(owner), &DialogProcedure, initParam);
    if (hWnd == nullptr) {
        return nullptr;
    }
    // The dialog manager gives the new dialog's first control the focus, and
    // with it the activation, while the dialog is still hidden. A window that
    // still takes input (the owner of a modeless dialog) gets both back: the
    // new one takes them when it is shown, unless it is shown without.
    if (::GetActiveWindow() == hWnd && !::IsWindowVisible(hWnd) && activeBefore != nullptr &&
        activeBefore != hWnd && ::IsWindowVisible(activeBefore) && ::IsWindowEnabled(activeBefore)) {
        ::SetActiveWindow(activeBefore);
        if (focusBefore != nullptr && ::IsWindow(focusBefore)) {
            ::SetFocus(focusBefore);
        }
    }

    // A picture finds its bitmap in the module; built in memory, the
    // template's pictures are set from the program's resources instead.
    ::HWND child = ::GetWindow(hWnd, GW_CHILD);
    std::vector<::HWND> children;
    for (; child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    const bool matchesTemplate = children.size() == tmpl.items.size();
    for (std::size_t i = 0; matchesTemplate && i < children.size(); ++i) {
        const afx::DialogItemTemplate& item = tmpl.items[i];
        if (item.kind == afx::ControlKind::Static && (item.style & SS_TYPEMASK) == SS_OWNERDRAW &&
            (item.style & (SS_NOTIFY | WS_TABSTOP))) {
            MakeInteractive(children[i]);
        }
        if (item.kind == afx::ControlKind::Static && (item.style & SS_TYPEMASK) == SS_BITMAP &&
            ::SendMessageW(children[i], STM_GETIMAGE, IMAGE_BITMAP, 0) == 0) {
            if (HBITMAP bitmap = BitmapFromFile(resources.FindBitmap(item.imageId))) {
                ::SendMessageW(children[i], STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
                m_state->bitmaps[hWnd].push_back(bitmap);
            }
        }
    }

    // Accessible names, where the system's accessibility layer takes them.
    m_state->namesAnnotated = matchesTemplate && m_state->AnnotateNames(hWnd, tmpl, children);
    return Ours(hWnd);
}

void Win32Backend::DestroyWindow(afx::HWND ours)
{
    ::HWND hWnd = Native(ours);
    if (!::IsWindow(hWnd)) {
        return;
    }
    ::HWND owner = ::GetWindow(hWnd, GW_OWNER);
    const bool wasActive = ::GetActiveWindow() == hWnd || !::IsWindowVisible(hWnd);
    // The system destroys the windows it owns first; what was kept for each
    // goes as it is told of its going (DialogMessage).
    ::DestroyWindow(hWnd);
    // The owner, enabled again, takes over as the active window.
    if (wasActive && owner != nullptr && ::IsWindowVisible(owner) && ::IsWindowEnabled(owner)) {
        ::SetActiveWindow(owner);
    }
}

afx::HICON Win32Backend::CreateIconFromFile(std::span<const std::uint8_t> icoFile)
{
    auto make = [icoFile](int size) -> ::HICON {
        const std::span<const std::uint8_t> image = IcoImage(icoFile, size);
        if (image.empty()) {
            return nullptr;
        }
        return ::CreateIconFromResourceEx(const_cast<PBYTE>(image.data()), static_cast<DWORD>(image.size()),
                                          TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
    };
    ::HICON big = make(::GetSystemMetrics(SM_CXICON));
    if (big == nullptr) {
        return nullptr;
    }
    ::HICON small = make(::GetSystemMetrics(SM_CXSMICON));
    m_state->smallIcons[big] = small != nullptr ? small : big;
    return Ours(big);
}

afx::HICON Win32Backend::SmallIconOf(afx::HICON hIcon) const
{
    const auto found = m_state->smallIcons.find(Native(hIcon));
    return found != m_state->smallIcons.end() ? Ours(found->second) : hIcon;
}
