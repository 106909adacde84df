#include "res/StringTable.h"

#include "res/ResourceIds.h"

std::optional<std::string_view> FindStringResource(int id)
{
    switch (id) {
    case IDS_ABOUTBOX:
        return "&About Fretlore...";
    default:
        return std::nullopt;
    }
}
