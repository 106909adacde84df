// The settings reader's operating-system calls on Windows. Paths arrive as
// UTF-8 bytes and are opened through the wide (UTF-16) file API, so a folder
// named in any script works whatever the ANSI code page; what is read stays bytes.
#include "ini/PlatformFile.h"

#include <cstring>
#include <new>
#include <string>

#include <windows.h>

namespace {

// From this size on a table is pages of its own rather than a heap block.
constexpr std::size_t kLargeTable = std::size_t{2} << 20;

// `path` in UTF-16: read as UTF-8, or as the ANSI code page when it is not
// valid UTF-8 (a name typed on an older system); "" when neither works.
std::wstring WidePath(const std::string& path)
{
    if (path.empty() || path.size() > 32767)
        return {};
    const int size = static_cast<int>(path.size());
    for (const UINT codePage : {UINT{CP_UTF8}, UINT{CP_ACP}}) {
        const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int length = MultiByteToWideChar(codePage, flags, path.data(), size, nullptr, 0);
        if (length <= 0)
            continue;
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(codePage, flags, path.data(), size, wide.data(), length);
        return wide;
    }
    return {};
}

bool IsAbsenceError(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME;
}

HANDLE HandleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

PlatformFile::~PlatformFile()
{
    Close();
}

void* PlatformAllocateTable(std::size_t bytes)
{
    // Large pages need a privilege that a user's program does not hold. A
    // large block is pages of its own, which the system hands out zeroed and
    // backs only once they are written.
    if (bytes < kLargeTable)
        return ::operator new(bytes);
    void* table = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (table == nullptr)
        throw std::bad_alloc();
    return table;
}

void* PlatformAllocateZeroedTable(std::size_t bytes)
{
    void* table = PlatformAllocateTable(bytes);
    if (bytes < kLargeTable)
        std::memset(table, 0, bytes);  // from the heap: may hold anything
    return table;
}

void PlatformFreeTable(void* table, std::size_t bytes)
{
    if (bytes < kLargeTable)
        ::operator delete(table);
    else
        VirtualFree(table, 0, MEM_RELEASE);
}

PlatformFile::OpenResult PlatformFile::Open(const std::string& path)
{
    Close();
    const std::wstring wide = WidePath(path);
    if (wide.empty())
        return OpenResult::NotFound;
    // The status query: absent, or there but a folder.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return OpenResult::NotFound;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return OpenResult::NotReadable;
    // Others may go on writing or renaming the file while it is read.
    const HANDLE file =
        CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // A symbolic link that leads nowhere has attributes of its own.
        return IsAbsenceError(GetLastError()) ? OpenResult::NotFound : OpenResult::NotReadable;
    }
    // A device ("CON", "NUL", a serial port) or a pipe must never be read: it
    // could block the program forever.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return OpenResult::NotReadable;
    }
    m_handle = reinterpret_cast<std::intptr_t>(file);
    LARGE_INTEGER size{};
    m_size = GetFileSizeEx(file, &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
    return OpenResult::Opened;
}

PlatformReadResult PlatformSystemRead(std::intptr_t handle, char* buffer, std::size_t size)
{
    // One call reads at most what a DWORD counts.
    const DWORD wanted = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
    DWORD got = 0;
    if (!ReadFile(HandleOf(handle), buffer, wanted, &got, nullptr))
        return {PlatformReadResult::Status::Failed, 0};
    return {PlatformReadResult::Status::Read, got};
}

void PlatformFile::Close()
{
    if (m_handle != -1)
        CloseHandle(HandleOf(m_handle));
    m_handle = -1;
    m_size = 0;
    m_failed = false;
}
