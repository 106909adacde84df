#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The one place where the settings reader talks to the operating system: it
// opens a regular file for reading and reads raw blocks from it, and it asks for
// the memory of large lookup tables.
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

// Memory for a large table that is probed at random (the name index of a big
// section). Where the system offers it, the block is backed by huge pages, so a
// probe costs one cache miss and not a page-table walk as well. Throws
// std::bad_alloc when there is no memory.
void* PlatformAllocateTable(std::size_t bytes);
void PlatformFreeTable(void* table, std::size_t bytes);
