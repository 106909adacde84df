#pragma once

// What every entry point of the program does, once it knows where the
// executable lives.

#include <string>

// Runs the program from the executable at `executablePath` (its name names
// the application, its folder holds chords.ini) with the program's
// resources; returns the process's exit status.
int FretloreMain(std::string executablePath);
