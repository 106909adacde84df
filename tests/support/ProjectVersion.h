#pragma once

#include <array>
#include <string>

// The project's version as the build sets it (project() in the top
// CMakeLists.txt), read from its dotted text: the tests compare what the
// program was built with against it, without going through res/Version.h.
struct ProjectVersion {
    // Major, minor, patch and tweak; a part the project leaves out is 0.
    std::array<int, 4> parts{};

    // What the program shows of it: "major.minor".
    std::string DisplayText() const;
};

ProjectVersion TheProjectVersion();

// The release date of this version in the metainfo, as the build sets it.
std::string TheReleaseDate();
