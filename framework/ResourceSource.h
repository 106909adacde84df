#pragma once

// Where a program's resources come from: its dialog templates, the dialogs'
// initial data, its string table, icons and bitmaps. The program supplies one;
// the framework asks it by number, as a module's resources are asked for.

#include "framework/AfxNamespace.h"
#include "framework/DialogTemplate.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace afx {

class ResourceSource {
public:
    virtual ~ResourceSource() = default;

    // The dialog template numbered `id`, or null.
    virtual const DialogTemplate* FindDialog(int id) const = 0;
    // The initial data of dialog `id` (records of control, message, length,
    // text), or empty when the dialog has none.
    virtual std::span<const std::uint8_t> FindDialogInit(int id) const = 0;
    // String `id`, or none.
    virtual std::optional<std::string_view> FindString(int id) const = 0;
    // Icon group `id` as the bytes of a complete .ico file, or empty.
    virtual std::span<const std::uint8_t> FindIconGroup(int id) const = 0;
    // Bitmap `id` as the bytes of a complete .bmp file, or empty.
    virtual std::span<const std::uint8_t> FindBitmap(int id) const = 0;
};

// A loaded program: its file and its resources. HINSTANCE points at one.
struct ModuleInstance {
    std::string fileName;  // the full path of the executable
    const ResourceSource* resources = nullptr;
};

}  // namespace afx
