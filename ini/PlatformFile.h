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
    // Up to `size` bytes into `buffer`, perhaps fewer even before the end;
    // 0 at the end of the file or on an error, which Failed() then tells.
    std::size_t Read(char* buffer, std::size_t size);
    bool Failed() const { return m_failed; }
    // The file's size when it was opened; it may change while it is read.
    std::uint64_t Size() const { return m_size; }
    void Close();

private:
    std::intptr_t m_handle = -1;
    std::uint64_t m_size = 0;
    bool m_failed = false;
};

// What one read call of the system gave.
struct PlatformReadResult {
    enum class Status { Read, Interrupted, Failed };
    Status status = Status::Read;
    std::size_t bytes = 0;  // Read: how many (0 at the end of the file)
};

// The system's own read call on an open handle, without retries.
PlatformReadResult PlatformSystemRead(std::intptr_t handle, char* buffer, std::size_t size);

// Test seam, for tests only: from now on every PlatformFile reads through
// `read` instead of PlatformSystemRead, which it may call itself (to return
// short pieces, or fail part-way). nullptr restores the system's call.
using PlatformReadFunction = PlatformReadResult (*)(std::intptr_t handle, char* buffer, std::size_t size);
void SetPlatformReadForTesting(PlatformReadFunction read);

// Memory for a large table that is probed at random (the name index of a big
// section). Where the system offers it, the block is backed by huge pages, so a
// probe costs one cache miss and not a page-table walk as well. Throws
// std::bad_alloc when there is no memory.
void* PlatformAllocateTable(std::size_t bytes);
// The same, every byte zero. A large block comes zeroed from the system and is
// not written here, so a table reserved larger than it turns out to need costs
// memory only for the pages it uses.
void* PlatformAllocateZeroedTable(std::size_t bytes);
void PlatformFreeTable(void* table, std::size_t bytes);
