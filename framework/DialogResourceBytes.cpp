#include "framework/DialogResourceBytes.h"

#include "framework/WindowStyles.h"
#include "text/DisplayText.h"

#include <string>

namespace afx {

namespace {

// The class atoms of the predefined control classes.
constexpr std::uint16_t kButtonAtom = 0x0080;
constexpr std::uint16_t kEditAtom = 0x0081;
constexpr std::uint16_t kStaticAtom = 0x0082;
constexpr std::uint16_t kComboBoxAtom = 0x0085;
// Marks a number where a name could stand.
constexpr std::uint16_t kOrdinalMark = 0xFFFF;

class ResourceWriter {
public:
    void Word(std::uint32_t value)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        m_bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    void Dword(std::uint32_t value)
    {
        Word(value & 0xFFFF);
        Word(value >> 16);
    }
    void Short(int value) { Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))); }
    void Byte(int value) { m_bytes.push_back(static_cast<std::uint8_t>(value)); }
    // A place and size in dialog units, as both forms write them.
    void Box(int x, int y, int cx, int cy)
    {
        Short(x);
        Short(y);
        Short(cx);
        Short(cy);
    }
    // A zero-terminated UTF-16 text.
    void Text(std::string_view bytes)
    {
        for (char16_t unit : DisplayUtf16(bytes)) {
            Word(unit);
        }
        Word(0);
    }
    void Ordinal(std::uint16_t number)
    {
        Word(kOrdinalMark);
        Word(number);
    }
    void AlignToDword()
    {
        while (m_bytes.size() % 4 != 0) {
            m_bytes.push_back(0);
        }
    }
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

std::uint16_t ClassAtom(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button:
        return kButtonAtom;
    case ControlKind::Edit:
        return kEditAtom;
    case ControlKind::ComboBox:
        return kComboBoxAtom;
    case ControlKind::Static:
        break;
    }
    return kStaticAtom;
}

bool IsPicture(const DialogItemTemplate& item)
{
    return item.kind == ControlKind::Static && (item.style & SS_TYPEMASK) == SS_BITMAP;
}

// The styles of the dialog or of an item: the extended form leads with a help
// number and puts the extended style first.
void WriteStyles(ResourceWriter& out, bool extended, std::uint32_t style, std::uint32_t exStyle)
{
    if (extended) {
        out.Dword(0);  // help number
        out.Dword(exStyle);
        out.Dword(style);
    } else {
        out.Dword(style);
        out.Dword(exStyle);
    }
}

void WriteHeader(ResourceWriter& out, const DialogTemplate& tmpl)
{
    if (tmpl.extended) {
        out.Word(1);             // version
        out.Word(kOrdinalMark);  // signature of the extended form
    }
    WriteStyles(out, tmpl.extended, tmpl.style, tmpl.exStyle);
    out.Word(static_cast<std::uint16_t>(tmpl.items.size()));
    out.Box(tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
    out.Word(0);  // no menu
    out.Word(0);  // the dialog manager's own window class
    out.Text(tmpl.caption);
    if (tmpl.style & DS_SETFONT) {
        out.Word(static_cast<std::uint16_t>(tmpl.pointSize));
        if (tmpl.extended) {
            out.Word(static_cast<std::uint16_t>(tmpl.weight));
            out.Byte(tmpl.italic ? 1 : 0);
            out.Byte(tmpl.charset);
        }
        out.Text(tmpl.fontName);
    }
}

void WriteItem(ResourceWriter& out, bool extended, const DialogItemTemplate& item)
{
    out.AlignToDword();
    WriteStyles(out, extended, item.style, item.exStyle);
    out.Box(item.x, item.y, item.cx, item.cy);
    if (extended) {
        // The extended form numbers controls in 32 bits: one without a number
        // is -1 there, as a resource compiler writes it.
        out.Dword(item.id == kNoControlNumber ? 0xFFFFFFFFu : static_cast<std::uint32_t>(item.id));
    } else {
        out.Word(static_cast<std::uint16_t>(item.id));
    }
    out.Ordinal(ClassAtom(item.kind));
    if (IsPicture(item)) {
        out.Ordinal(static_cast<std::uint16_t>(item.imageId));
    } else {
        out.Text(item.text);
    }
    out.Word(0);  // no creation data
}

}  // namespace

std::u16string DisplayUtf16(std::string_view bytes)
{
    std::u16string units;
    for (char32_t c : DecodeForDisplay(bytes)) {
        if (c >= 0x10000) {
            c -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    return units;
}

std::vector<std::uint8_t> DialogResourceBytes(const DialogTemplate& tmpl)
{
    ResourceWriter out;
    WriteHeader(out, tmpl);
    for (const DialogItemTemplate& item : tmpl.items) {
        WriteItem(out, tmpl.extended, item);
    }
    return out.Take();
}

}  // namespace afx
