#pragma once

#include <string>

// The full path of the running executable with links resolved, or "" when the
// system cannot tell.
std::string ExecutablePath();

// The directory that holds the running executable, without a trailing
// separator (except for a root directory), or "" when it is unknown.
std::string ExecutableDirectory();

// The path of "chords.ini" in the executable's directory, or "" when that
// directory is unknown (loading "" fails, so the user is told the file is
// missing rather than a file elsewhere being read).
std::string DataFilePathBesideExecutable();

// The same for the executable at `executablePath`.
std::string DataFilePathBeside(const std::string& executablePath);
