#pragma once

#include <string>
#include <string_view>

// Where the running program lives, so that a file shipped beside it (the
// chord data file) is found wherever the program was put. The one
// platform-specific part is asking the system for the running module.

// The full path of the running executable with links resolved, or "" when the
// system cannot tell.
std::string ExecutablePath();

// The directory that holds the running executable, without a trailing
// separator (except for a root directory), or "" when it is unknown.
std::string ExecutableDirectory();

// The path of `fileName` in the directory of the executable at
// `executablePath`, or "" when that directory is unknown (loading "" fails, so
// the user is told the file is missing rather than a file elsewhere being read).
std::string FilePathBeside(const std::string& executablePath, std::string_view fileName);
