#pragma once

// The program's string table.

#include <optional>
#include <string_view>

// String `id`, or none.
std::optional<std::string_view> FindStringResource(int id);
