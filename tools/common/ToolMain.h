#pragma once

// The entry of a command-line tool: the tool defines ToolMain, which gets the
// arguments in UTF-8 and writes its output byte for byte ("\n" stays "\n") on
// every system (a Windows console gets it as UTF-16: ConsoleOutput.h); this
// library brings main (wmain on Windows) that calls it.
int ToolMain(int argc, char** argv);
