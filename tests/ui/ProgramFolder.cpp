/*
 * Sets the framework's running module to a pretend program path inside a temporary folder, and
 * withdraws that module when the object is destroyed.
 */
#include "ProgramFolder.h"

#include "framework/Afx.h"
#include "res/FretloreResources.h"

ProgramFolder::ProgramFolder(const std::string& executableName)
{
    m_module.fileName = (m_folder.Path() / executableName).string();
    m_module.resources = &FretloreResources::Get();
    AfxWinInit(&m_module);
}

void ProgramFolder::AddDataFile(const std::string& fixture)
{
    std::filesystem::copy_file(std::filesystem::path(FRETLORE_TEST_DATA_DIR) / "fixtures" / fixture,
                               m_folder.Path() / "chords.ini",
                               std::filesystem::copy_options::overwrite_existing);
}

ProgramFolder::ProgramFolder(const ResourceSource& resources)
{
    m_module.fileName = (m_folder.Path() / "Fretlore").string();
    m_module.resources = &resources;
    AfxWinInit(&m_module);
}

ProgramFolder::~ProgramFolder()
{
    // Another module may have been set since, so only this one is cleared; m_module is destroyed
    // right after this body.
    if (AfxGetInstanceHandle() == &m_module) {
        AfxWinInit(nullptr);
    }
}
