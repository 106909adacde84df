#pragma once

// The entry of a command-line tool: `run` gets the arguments in UTF-8 and
// writes its output byte for byte ("\n" stays "\n") on every system.
using ToolRun = int (*)(int argc, char** argv);

#ifdef _WIN32
// From wmain: the wide command line, so that a file in a folder named in any
// script is found whatever the ANSI code page, and stdout and stderr binary.
int RunTool(int argc, wchar_t** argv, ToolRun run);
#endif
