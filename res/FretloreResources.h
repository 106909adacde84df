#pragma once

// The program's resources (res/) as the dialog framework asks for them.

#include "framework/ResourceSource.h"

class FretloreResources : public ResourceSource {
public:
    static const FretloreResources& Get();

    const DialogTemplate* FindDialog(int id) const override;
    std::span<const std::uint8_t> FindDialogInit(int id) const override;
    std::optional<std::string_view> FindString(int id) const override;
    std::span<const std::uint8_t> FindIconGroup(int id) const override;
    std::span<const std::uint8_t> FindBitmap(int id) const override;
};
