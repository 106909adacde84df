// Dialogs made by the dialog manager from their templates, hidden until the
// framework shows them; the pictures on them and the program's icon, made
// from the bytes of their files.

#include "framework/win32/Win32Backend.h"

#include "framework/DialogLayout.h"
#include "framework/DialogResourceBytes.h"
#include "framework/ImageScaling.h"

#include "framework/win32/Win32BackendState.h"
#include "framework/win32/Win32Gdiplus.h"

#include <algorithm>
#include <cstring>
#include <map>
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

// The header of an uncompressed bitmap with its top row first.
BITMAPINFO TopDownBitmapInfo(int width, int height, WORD bitsPerPixel)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The pixels of `bitmap`, top row first; empty when they cannot be read.
afx::PixelImage PixelsOf(HBITMAP bitmap)
{
    BITMAP shape{};
    if (::GetObjectW(bitmap, sizeof shape, &shape) == 0 || shape.bmWidth <= 0 || shape.bmHeight <= 0) {
        return {};
    }
    BITMAPINFO info = TopDownBitmapInfo(shape.bmWidth, shape.bmHeight, 32);
    afx::PixelImage image{
        shape.bmWidth, shape.bmHeight,
        std::vector<std::uint32_t>(static_cast<std::size_t>(shape.bmWidth) * shape.bmHeight)};
    ::HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(shape.bmHeight), image.pixels.data(),
                                 &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (rows != shape.bmHeight) {
        return {};
    }
    for (std::uint32_t& pixel : image.pixels) {
        pixel &= 0x00FFFFFFu;
    }
    return image;
}

// A 24-bit bitmap of `image` (one of 32 bits would be drawn by its alpha,
// which is none), or null.
HBITMAP BitmapOf(const afx::PixelImage& image)
{
    const BITMAPINFO info = TopDownBitmapInfo(image.width, image.height, 24);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        return bitmap;
    }
    const std::size_t stride = (static_cast<std::size_t>(image.width) * 3 + 3) & ~std::size_t{3};
    auto* row = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < image.height; ++y, row += stride) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = image.At(x, y);
            row[3 * x] = static_cast<std::uint8_t>(pixel);
            row[3 * x + 1] = static_cast<std::uint8_t>(pixel >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(pixel >> 16);
        }
    }
    return bitmap;
}

// A picture fills its place in the template, which grows with the dialog's
// font and so with the screen's pixels per inch: drawn again at that size
// from its bitmap, smoothly, inside its edge. Gives the bitmap made, or null
// when the picture already fits; `replaced` gets the bitmap the control gave
// up for it.
HBITMAP FillPicturePlace(::HWND dialog, ::HWND picture, const afx::DialogItemTemplate& item,
                         HBITMAP& replaced)
{
    replaced = nullptr;
    const auto shown = reinterpret_cast<HBITMAP>(::SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ::RECT place{item.x, item.y, item.x + item.cx, item.y + item.cy};
    ::RECT outer{};
    ::RECT inner{};
    if (shown == nullptr || !::MapDialogRect(dialog, &place) || !::GetWindowRect(picture, &outer) ||
        !::GetClientRect(picture, &inner)) {
        return nullptr;
    }
    // The edge (SS_SUNKEN's) lies outside the client area.
    const int width = (place.right - place.left) - ((outer.right - outer.left) - inner.right);
    const int height = (place.bottom - place.top) - ((outer.bottom - outer.top) - inner.bottom);
    const afx::PixelImage source = PixelsOf(shown);
    if (source.pixels.empty() || width <= 0 || height <= 0 ||
        (width == source.width && height == source.height)) {
        return nullptr;
    }
    HBITMAP filled = BitmapOf(afx::FillWithPicture(source, width, height));
    if (filled != nullptr) {
        // The control takes the new bitmap's size, and with its edge the place's.
        replaced = reinterpret_cast<HBITMAP>(
            ::SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(filled)));
    }
    return filled;
}

// Wine's static control, drawing a bitmap inside a sunken edge, leaves stray
// dark pixels along the edges of the banner's glow; the picture draws its
// bitmap itself, as it is, and leaves the edge to the system.
constexpr wchar_t kPictureProcedure[] = L"Fretlore.PictureProcedure";

void PaintPicture(::HWND picture, ::HDC hDC)
{
    const auto bitmap = reinterpret_cast<HBITMAP>(::SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP shape{};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof shape, &shape) == 0) {
        return;
    }
    ::HDC memory = ::CreateCompatibleDC(hDC);
    const HGDIOBJ before = ::SelectObject(memory, bitmap);
    ::BitBlt(hDC, 0, 0, shape.bmWidth, shape.bmHeight, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, before);
    ::DeleteDC(memory);
}

LRESULT CALLBACK PictureProcedure(::HWND picture, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto original = reinterpret_cast<WNDPROC>(::GetPropW(picture, kPictureProcedure));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        if (::HDC hDC = ::BeginPaint(picture, &paint)) {
            PaintPicture(picture, hDC);
            ::EndPaint(picture, &paint);
        }
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintPicture(picture, reinterpret_cast<::HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the bitmap covers the whole client area
    case WM_NCDESTROY:
        ::SetWindowLongPtrW(picture, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        ::RemovePropW(picture, kPictureProcedure);
        break;
    default:
        break;
    }
    return original != nullptr ? ::CallWindowProcW(original, picture, message, wParam, lParam)
                               : ::DefWindowProcW(picture, message, wParam, lParam);
}

void DrawPictureItself(::HWND picture)
{
    if (::GetPropW(picture, kPictureProcedure) != nullptr) {
        return;
    }
    const LONG_PTR original = ::GetWindowLongPtrW(picture, GWLP_WNDPROC);
    if (original != 0 && ::SetPropW(picture, kPictureProcedure, reinterpret_cast<HANDLE>(original))) {
        ::SetWindowLongPtrW(picture, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PictureProcedure));
    }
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

// The metrics of the fonts controls draw their text in, measured once a font
// on one device context: under Wine each context taken is a round trip to
// the window server.
class FontMetrics {
public:
    explicit FontMetrics(::HWND dialog) : m_dialog(dialog), m_dc(::GetDC(dialog)) {}
    ~FontMetrics()
    {
        if (m_dc != nullptr) {
            ::ReleaseDC(m_dialog, m_dc);
        }
    }
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    const ::TEXTMETRICW& Of(::HWND control)
    {
        const auto font = reinterpret_cast<::HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
        const auto found = m_measured.find(font);
        if (found != m_measured.end()) {
            return found->second;
        }
        ::TEXTMETRICW& metrics = m_measured[font];
        if (m_dc != nullptr) {
            // No font of its own: the system font, as the control draws in.
            const ::HGDIOBJ old = ::SelectObject(m_dc, font != nullptr ? static_cast<::HGDIOBJ>(font)
                                                                       : ::GetStockObject(SYSTEM_FONT));
            ::GetTextMetricsW(m_dc, &metrics);
            ::SelectObject(m_dc, old);
        }
        return metrics;
    }

private:
    ::HWND m_dialog;
    ::HDC m_dc;
    std::map<::HFONT, ::TEXTMETRICW> m_measured;
};

// Stands each caption of a drop-down list (afx::FindListCaptions) on its
// list's text baseline: the list centres its text in its field, a label
// draws its text at its top.
void AlignListCaptions(::HWND dialog, const afx::DialogTemplate& tmpl, const std::vector<::HWND>& controls)
{
    const std::vector<afx::ListCaption> captions = afx::FindListCaptions(tmpl);
    if (captions.empty() || controls.size() != tmpl.items.size()) {
        return;
    }
    FontMetrics fonts(dialog);
    for (const afx::ListCaption& pair : captions) {
        ::HWND label = controls[pair.caption];
        ::HWND list = controls[pair.list];
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (!::GetComboBoxInfo(list, &info)) {
            continue;
        }
        ::RECT field = info.rcItem;
        ::MapWindowPoints(list, dialog, reinterpret_cast<POINT*>(&field), 2);
        ::RECT place{};
        ::GetWindowRect(label, &place);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
        const ::TEXTMETRICW listFont = fonts.Of(list);
        const int textTop = field.top + (field.bottom - field.top - listFont.tmHeight) / 2;
        const int top = textTop + listFont.tmAscent - fonts.Of(label).tmAscent;
        ::SetWindowPos(label, nullptr, place.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
    // A control the dialog draws itself draws shapes with GDI+: loading it
    // overlaps with the making of the controls instead of holding up the
    // first paint.
    if (std::any_of(tmpl.items.begin(), tmpl.items.end(), [](const afx::DialogItemTemplate& item) {
            return item.kind == afx::ControlKind::Static && (item.style & SS_TYPEMASK) == SS_OWNERDRAW;
        })) {
        StartGdiplusAhead();
    }

    const ::HWND activeBefore = ::GetActiveWindow();
    const ::HWND focusBefore = ::GetFocus();
    ::HWND hWnd = ::CreateDialogIndirectParamW(module, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                               Native(owner), &DialogProcedure, initParam);
    if (hWnd == nullptr) {
        return nullptr;
    }
    // The dialog manager makes the controls in the template's order. Each
    // step to the next window asks the window server under Wine: the
    // children are listed once.
    std::vector<::HWND> children;
    for (::HWND child = ::GetWindow(hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    AlignListCaptions(hWnd, tmpl, children);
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
        if (item.kind == afx::ControlKind::Static && (item.style & SS_TYPEMASK) == SS_BITMAP) {
            HBITMAP replaced = nullptr;
            if (HBITMAP filled = FillPicturePlace(hWnd, children[i], item, replaced)) {
                m_state->bitmaps[hWnd].push_back(filled);
            }
            // The bitmap the control gives up is ours unless we keep it
            // already: the control forgets one it loaded from the module (and
            // one it copied) once replaced, so nobody else would free it.
            std::vector<HBITMAP>& kept = m_state->bitmaps[hWnd];
            if (replaced != nullptr && std::find(kept.begin(), kept.end(), replaced) == kept.end()) {
                ::DeleteObject(replaced);
            }
            DrawPictureItself(children[i]);
        }
    }

    // Accessible names, where the system's accessibility layer takes them,
    // when a client asks for them.
    if (matchesTemplate) {
        m_state->GiveNames(tmpl, children);
    } else {
        m_state->namesAnnotated = false;
    }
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
