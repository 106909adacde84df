#include "platform/ExecutablePath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr char kSeparators[] = "\\/";

// The UTF-8 form of a UTF-16 name, as every path in the program is held.
std::string Utf8Of(const std::wstring& wide)
{
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}
#else
constexpr char kSeparators[] = "/";
#endif

}  // namespace

std::string ExecutablePath()
{
#ifdef _WIN32
    // The module file name is cut short without an error when the buffer is
    // too small, so grow it until the name fits. The wide name, so that a
    // folder named in any script comes through whatever the ANSI code page.
    std::wstring wide(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, wide.data(), static_cast<DWORD>(wide.size()));
        if (length == 0)
            return {};
        if (length < wide.size()) {
            wide.resize(length);
            return Utf8Of(wide);
        }
        if (wide.size() >= 32768)
            return {};
        wide.resize(wide.size() * 2);
    }
#else
    // The kernel's link to the running image; it resolves every link on the
    // way, so a program started through a symbolic link finds its real home.
    // readlink() rather than std::filesystem, whose library code the start-up
    // would otherwise fault in for this one call. A name that fills the
    // buffer may have been cut short, so the buffer grows until it does not.
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
        if (path.size() >= 65536)
            return {};
        path.resize(path.size() * 2);
    }
#endif
}

namespace {

// The directory part of `path`, keeping the separator of a root directory
// ("/", "C:\\") so it stays a directory; "" when there is none.
std::string DirectoryOf(const std::string& path)
{
    const std::size_t last = path.find_last_of(kSeparators);
    if (last == std::string::npos)
        return {};
    if (last == 0 || (last == 2 && path[1] == ':'))
        return path.substr(0, last + 1);
    return path.substr(0, last);
}

}  // namespace

std::string ExecutableDirectory()
{
    return DirectoryOf(ExecutablePath());
}

std::string FilePathBeside(const std::string& executablePath, std::string_view fileName)
{
    // The folder keeps the separator that ends it, so the result reads as the
    // path given does ("/" or "\\") and a root folder stays one.
    const std::size_t last = executablePath.find_last_of(kSeparators);
    if (last == std::string::npos)
        return {};
    return executablePath.substr(0, last + 1).append(fileName);
}
