#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The one place where the settings reader talks to the operating system: it
// opens a regular file for reading and reads raw blocks from it.
class PlatformFile {
public:
    enum class OpenResult {
        Opened,
        NotFound,     // nothing at that path, or a link that leads nowhere
        NotReadable,  // something is there, but not a regular file we may read
    };

    PlatformFile() = default;
    PlatformFile(const PlatformFile&) = delete;
    PlatformFile& operator=(const PlatformFile&) = delete;
    ~PlatformFile();

    OpenResult Open(const std::string& path);
    // Up to `size` bytes into `buffer`; 0 at the end of the file or on an error.
    std::size_t Read(char* buffer, std::size_t size);
    void Close();

private:
    std::intptr_t m_handle = -1;
};
