// The one platform-specific file of chords/: where the running program lives.
#include "chords/ExecutablePath.h"

#include "chords/ChordLookup.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>
#include <system_error>
#endif

namespace {

#ifdef _WIN32
constexpr char kSeparators[] = "\\/";
constexpr char kSeparator = '\\';
#else
constexpr char kSeparators[] = "/";
constexpr char kSeparator = '/';
#endif

}  // namespace

std::string ExecutablePath()
{
#ifdef _WIN32
    // The module file name is cut short without an error when the buffer is
    // too small, so grow it until the name fits.
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
#else
    // The kernel's link to the running image; it resolves every link on the
    // way, so a program started through a symbolic link finds its real home.
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return path.string();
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

std::string DataFilePathBeside(const std::string& executablePath)
{
    std::string directory = DirectoryOf(executablePath);
    if (directory.empty())
        return {};
    if (directory.find_last_of(kSeparators) != directory.size() - 1)
        directory += kSeparator;
    return directory + kDataFileName;
}

std::string DataFilePathBesideExecutable()
{
    return DataFilePathBeside(ExecutablePath());
}
