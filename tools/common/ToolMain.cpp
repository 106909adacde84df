#include "ToolMain.h"

#ifdef _WIN32

#include "ConsoleOutput.h"

#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <io.h>
#include <string>
#include <vector>

namespace {

// One argument in UTF-8, as every path is held; "" when it is no valid UTF-16.
std::string Utf8Of(const wchar_t* argument)
{
    try {
        const std::u8string utf8 = std::filesystem::path(argument).u8string();
        return {utf8.begin(), utf8.end()};
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// The wide command line, so that a file in a folder named in any script is
// found whatever the ANSI code page; stdout and stderr binary, or in UTF-16
// where they are a console.
int wmain(int argc, wchar_t** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const ConsoleOutput console;
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(Utf8Of(argv[i]));
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return ToolMain(argc, pointers.data());
}

#else

int main(int argc, char** argv)
{
    return ToolMain(argc, argv);
}

#endif
