/*
 * Reads the build's dotted version text into four numbers, and gives its short form and the
 * release date.
 */
#include "support/ProjectVersion.h"

#include <string_view>

std::string ProjectVersion::DisplayText() const
{
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]);
}

ProjectVersion TheProjectVersion()
{
    ProjectVersion version;
    std::string_view text = FRETLORE_PROJECT_VERSION;
    for (int& part : version.parts) {
        if (text.empty())
            break;
        const std::size_t dot = text.find('.');
        part = std::stoi(std::string(text.substr(0, dot)));
        // The last part has no dot, so everything goes and the next turn breaks: "1.4" gives 1, 4,
        // 0, 0.
        text.remove_prefix(dot == std::string_view::npos ? text.size() : dot + 1);
    }
    return version;
}

std::string TheReleaseDate()
{
    return FRETLORE_RELEASE_DATE;
}
