#pragma once

// A program folder for the dialog tests: a pretend executable in a temporary
// folder of its own, maybe with a chords.ini beside it.

#include "framework/ResourceSource.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>

class ProgramFolder {
public:
    // Makes the folder the running module's, with the program's resources
    // (or `resources`). The backend must be installed first, or the
    // framework makes its own.
    explicit ProgramFolder(const std::string& executableName = "Fretlore");
    explicit ProgramFolder(const ResourceSource& resources);
    // The module goes with the folder: no later dialog finds it still running.
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // Copies a fixture from tests/ui/fixtures to chords.ini in the folder.
    void AddDataFile(const std::string& fixture);
    const std::filesystem::path& Path() const { return m_folder.Path(); }

private:
    TempFolder m_folder;
    ModuleInstance m_module;
};
