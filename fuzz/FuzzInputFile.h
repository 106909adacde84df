#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

// The fuzzers' input file: one file, rewritten for every input, in a folder
// removed at exit.
class FuzzInputFile {
public:
    FuzzInputFile()
    {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() / ("fretlore-fuzz-" + std::to_string(random()));
        std::filesystem::create_directories(m_folder);
        m_path = (m_folder / "chords.ini").string();
    }
    ~FuzzInputFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    const std::string& Write(std::string_view bytes)
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
            Fail("cannot write the input file", "");
        return m_path;
    }

    // Says what failed and aborts, so libFuzzer keeps the input.
    [[noreturn]] static void Fail(const char* what, const std::string& detail)
    {
        std::fprintf(stderr, "FAILED: %s %s\n", what, detail.substr(0, 400).c_str());
        std::abort();
    }

private:
    std::filesystem::path m_folder;
    std::string m_path;
};
