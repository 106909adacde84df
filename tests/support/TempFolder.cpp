/*
 * Makes a uniquely named folder under the system's temporary directory, writes files into it and
 * deletes it with the object.
 */
#include "support/TempFolder.h"

#include <atomic>
#include <fstream>
#include <random>

TempFolder::TempFolder()
{
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    // The random number keeps processes apart, the counter the folders within one process.
    m_path = std::filesystem::temp_directory_path() /
             ("fretlore-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // Without owner rights the folder could not be emptied; errors are dropped, as a destructor
    // must not throw.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::Write(const std::string& name, std::string_view bytes) const
{
    const std::filesystem::path file = m_path / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
}
