// The settings reader's operating-system calls on Linux and other POSIX systems.
#include "ini/PlatformFile.h"

#include <new>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Below this a table fits the caches and the TLB well enough as it is.
constexpr std::size_t kHugePageTable = std::size_t{2} << 20;

// The status query follows symbolic links, so a dangling link counts as absent,
// as does a path whose status cannot be read at all. The system's own call:
// std::filesystem would fault in pages of library code that nothing else of a
// load runs.
PlatformFile::OpenResult StatusOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return PlatformFile::OpenResult::NotFound;
    // A directory must not pass as an empty file, and a FIFO or device must
    // never be opened: reading one could block the program forever.
    if (!S_ISREG(info.st_mode))
        return PlatformFile::OpenResult::NotReadable;
    return PlatformFile::OpenResult::Opened;
}

}  // namespace

PlatformFile::~PlatformFile()
{
    Close();
}

void* PlatformAllocateTable(std::size_t bytes)
{
    if (bytes < kHugePageTable)
        return ::operator new(bytes);
    // A mapping of its own: its pages are untouched, so the advice takes effect
    // as they are first written (the kernel aligns such mappings to huge pages).
    void* table = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (table == MAP_FAILED)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(table, bytes, MADV_HUGEPAGE);  // only advice: fine if refused
#endif
    return table;
}

void* PlatformAllocateZeroedTable(std::size_t bytes)
{
    void* table = PlatformAllocateTable(bytes);
    if (bytes < kHugePageTable)
        std::memset(table, 0, bytes);  // from the heap: may hold anything
    return table;
}

void PlatformFreeTable(void* table, std::size_t bytes)
{
    if (bytes < kHugePageTable)
        ::operator delete(table);
    else
        ::munmap(table, bytes);
}

PlatformFile::OpenResult PlatformFile::Open(const std::string& path)
{
    Close();
    const OpenResult status = StatusOf(path);
    if (status != OpenResult::Opened)
        return status;
    // O_NONBLOCK: should the path have turned into a FIFO since the status
    // query, opening it still returns at once; the check below then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return OpenResult::NotReadable;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return OpenResult::NotReadable;
    }
    m_handle = fd;
    m_size = static_cast<std::uint64_t>(info.st_size);
    return OpenResult::Opened;
}

PlatformReadResult PlatformSystemRead(std::intptr_t handle, char* buffer, std::size_t size)
{
    const ssize_t got = ::read(static_cast<int>(handle), buffer, size);
    if (got >= 0)
        return {PlatformReadResult::Status::Read, static_cast<std::size_t>(got)};
    return {errno == EINTR ? PlatformReadResult::Status::Interrupted : PlatformReadResult::Status::Failed, 0};
}

void PlatformFile::Close()
{
    if (m_handle != -1)
        ::close(static_cast<int>(m_handle));
    m_handle = -1;
    m_size = 0;
    m_failed = false;
}
