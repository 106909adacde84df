#include "res/ResourceData.h"

#include <cstddef>

// Defined in the sources that the build makes from the icon grids and the
// banner picture (see res/CMakeLists.txt).
extern const std::uint8_t kIconGroup128Bytes[];
extern const std::size_t kIconGroup128BytesSize;
extern const std::uint8_t kBanner131Bytes[];
extern const std::size_t kBanner131BytesSize;

std::span<const std::uint8_t> IconGroup128File()
{
    return {kIconGroup128Bytes, kIconGroup128BytesSize};
}

std::span<const std::uint8_t> Banner131File()
{
    return {kBanner131Bytes, kBanner131BytesSize};
}
