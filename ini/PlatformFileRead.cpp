// The read rule that every system shares: an interrupted call is made again,
// a failed one is remembered, and a short read is simply fewer bytes.
#include "ini/PlatformFile.h"

namespace {

PlatformReadFunction g_read = nullptr;  // set only by tests

}  // namespace

void SetPlatformReadForTesting(PlatformReadFunction read)
{
    g_read = read;
}

std::size_t PlatformFile::Read(char* buffer, std::size_t size)
{
    if (m_handle == -1 || m_failed)
        return 0;
    for (;;) {
        const PlatformReadResult result =
            g_read != nullptr ? g_read(m_handle, buffer, size) : PlatformSystemRead(m_handle, buffer, size);
        switch (result.status) {
        case PlatformReadResult::Status::Read:
            return result.bytes;
        case PlatformReadResult::Status::Interrupted:
            continue;
        case PlatformReadResult::Status::Failed:
            m_failed = true;
            return 0;
        }
    }
}
