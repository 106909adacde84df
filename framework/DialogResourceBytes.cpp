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

// Class, text and (empty) creation data: the same in both forms.
void WriteItemTail(ResourceWriter& out, const DialogItemTemplate& item)
{
    out.Ordinal(ClassAtom(item.kind));
    if (IsPicture(item)) {
        out.Ordinal(static_cast<std::uint16_t>(item.imageId));
    } else {
        out.Text(item.text);
    }
    out.Word(0);
}

void WriteClassic(ResourceWriter& out, const DialogTemplate& tmpl)
{
    out.Dword(tmpl.style);
    out.Dword(tmpl.exStyle);
    out.Word(static_cast<std::uint16_t>(tmpl.items.size()));
    out.Box(tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
    out.Word(0);  // no menu
    out.Word(0);  // the dialog manager's own window class
    out.Text(tmpl.caption);
    if (tmpl.style & DS_SETFONT) {
        out.Word(static_cast<std::uint16_t>(tmpl.pointSize));
        out.Text(tmpl.fontName);
    }
    for (const DialogItemTemplate& item : tmpl.items) {
        out.AlignToDword();
        out.Dword(item.style);
        out.Dword(item.exStyle);
        out.Box(item.x, item.y, item.cx, item.cy);
        out.Word(static_cast<std::uint16_t>(item.id));
        WriteItemTail(out, item);
    }
}

void WriteExtended(ResourceWriter& out, const DialogTemplate& tmpl)
{
    out.Word(1);             // version
    out.Word(kOrdinalMark);  // signature of the extended form
    out.Dword(0);            // help number
    out.Dword(tmpl.exStyle);
    out.Dword(tmpl.style);
    out.Word(static_cast<std::uint16_t>(tmpl.items.size()));
    out.Box(tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
    out.Word(0);  // no menu
    out.Word(0);  // the dialog manager's own window class
    out.Text(tmpl.caption);
    if (tmpl.style & DS_SETFONT) {
        out.Word(static_cast<std::uint16_t>(tmpl.pointSize));
        out.Word(static_cast<std::uint16_t>(tmpl.weight));
        out.Byte(tmpl.italic ? 1 : 0);
        out.Byte(tmpl.charset);
        out.Text(tmpl.fontName);
    }
    for (const DialogItemTemplate& item : tmpl.items) {
        out.AlignToDword();
        out.Dword(0);  // help number
        out.Dword(item.exStyle);
        out.Dword(item.style);
        out.Box(item.x, item.y, item.cx, item.cy);
        // The extended form numbers controls in 32 bits: one without a number
        // is -1 there, as a resource compiler writes it.
        out.Dword(item.id == kNoControlNumber ? 0xFFFFFFFFu : static_cast<std::uint32_t>(item.id));
        WriteItemTail(out, item);
    }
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
    if (tmpl.extended) {
        WriteExtended(out, tmpl);
    } else {
        WriteClassic(out, tmpl);
    }
    return out.Take();
}

}  // namespace afx
