// Writes the Windows program's resource script and the files it names, from
// the tables the program is built with (see ResourceScript.h).
//
//     fretlore-make-resource-script FOLDER ASSEMBLY-NAME ARCHITECTURE

#include "res/FretloreResources.h"
#include "res/VersionRecord.h"
#include "tools/generators/ResourceScript.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

bool WriteFile(const std::filesystem::path& path, const char* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
        std::cerr << "fretlore-make-resource-script: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: fretlore-make-resource-script FOLDER ASSEMBLY-NAME ARCHITECTURE\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    try {
        const ResourceScript script = MakeResourceScript(FretloreResources::Get(), kVersionRecord,
                                                         {argv[2], argv[3]}, folder.generic_string());
        std::filesystem::create_directories(folder);
        // Every file is written on every run, the script last, so that the
        // compiler, which sees only the script's time, never misses a change.
        for (const ResourceScriptFile& file : script.files) {
            if (!WriteFile(folder / file.name, reinterpret_cast<const char*>(file.bytes.data()),
                           file.bytes.size()))
                return 1;
        }
        return WriteFile(folder / kResourceScriptName, script.text.data(), script.text.size()) ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "fretlore-make-resource-script: " << error.what() << "\n";
        return 1;
    }
}
