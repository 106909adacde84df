#include "platform/ExecutablePath.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <filesystem>

namespace {

// The running test program is found, by its absolute path, with links resolved.
TEST(ExecutablePathTest, FindsTheRunningProgram)
{
    const std::filesystem::path path = ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(path.is_absolute());
    EXPECT_EQ(path.stem().string(), "platform_tests");
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(std::filesystem::canonical(path), path);
}

// The directory is the program's folder and the data file lies in it.
TEST(ExecutablePathTest, DataFileBesideTheProgram)
{
    const std::filesystem::path path = ExecutablePath();
    const std::filesystem::path directory = ExecutableDirectory();
    EXPECT_EQ(directory, path.parent_path());
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    const std::filesystem::path data = FilePathBeside(ExecutablePath(), "chords.ini");
    EXPECT_EQ(data.filename().string(), "chords.ini");
    EXPECT_EQ(data.parent_path(), directory);
}

// The data file's path for a given executable path, roots and bare names included.
TEST(ExecutablePathTest, DataFileBesideAnyExecutablePath)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/lib/fretlore/Fretlore", "/usr/lib/fretlore/chords.ini"},
        {"/Fretlore", "/chords.ini"},
        {"Fretlore", ""},  // no folder known: nothing is read from elsewhere
        {"", ""},
#ifdef _WIN32
        {"C:\\Program Files\\Fretlore\\Fretlore.exe", "C:\\Program Files\\Fretlore\\chords.ini"},
        {"C:\\Fretlore.exe", "C:\\chords.ini"},
        {"C:/Fretlore/Fretlore.exe", "C:/Fretlore/chords.ini"},
        {"C:Fretlore.exe", ""},  // relative to a drive's current folder: not known
#endif
    };
    for (const auto& [executable, expected] : cases)
        EXPECT_EQ(FilePathBeside(executable, "chords.ini"), expected) << executable;
}

}  // namespace
