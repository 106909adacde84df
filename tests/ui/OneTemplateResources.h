#pragma once

// Resources that hold one dialog template and nothing else: what a test that
// makes one window from its own template hands the backend.

#include "framework/DialogTemplate.h"
#include "framework/ResourceSource.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class OneTemplateResources : public ResourceSource {
public:
    explicit OneTemplateResources(const DialogTemplate& dialog) : m_dialog(dialog) {}

    const DialogTemplate* FindDialog(int id) const override
    {
        return id == m_dialog.id ? &m_dialog : nullptr;
    }
    std::span<const std::uint8_t> FindDialogInit(int) const override { return {}; }
    std::optional<std::string_view> FindString(int) const override { return std::nullopt; }
    std::span<const std::uint8_t> FindIconGroup(int) const override { return {}; }
    std::span<const std::uint8_t> FindBitmap(int) const override { return {}; }

private:
    const DialogTemplate& m_dialog;
};
