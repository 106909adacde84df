/*
 * Keeps track of the current application object and answers questions about its name, icon and
 * main window. The constructor registers the object, and the free functions at the end read it,
 * giving null while none is registered.
 */
#include "ui/framework/WinApp.h"

#include "ui/framework/Afx.h"

#include <filesystem>

namespace afx {

namespace {

CWinApp*& CurrentApp()
{
    // A local static is ready even when the application object is a global built before main.
    static CWinApp* app = nullptr;
    return app;
}

}  // namespace

CWinApp::CWinApp(const char* appName)
{
    if (appName != nullptr) {
        m_strAppName = appName;
        m_pszAppName = m_strAppName.c_str();
        m_bNameGiven = true;
    }
    CurrentApp() = this;
}

CWinApp::~CWinApp()
{
    // If a later object has taken over the registration, it stays registered.
    if (CurrentApp() == this) {
        CurrentApp() = nullptr;
    }
}

const MessageMap* CWinApp::GetMessageMap() const
{
    return GetThisMessageMap();
}

const MessageMap* CWinApp::GetThisMessageMap()
{
    static const MessageMap map{&CCmdTarget::GetThisMessageMap, {}};
    return &map;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    // Our programs live inside a modal run of their main dialog, which has
    // ended by the time this could be called; there is nothing left to wait for.
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    return 0;
}

void CWinApp::OnHelp() {}

BOOL CWinApp::Enable3dControls()
{
    return TRUE;
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return ::LoadIcon(AfxFindResourceHandle(static_cast<int>(id), RT_GROUP_ICON), static_cast<int>(id));
}

// The directory and the last extension are dropped: "bin/tool.exe" gives "tool". Each raw pointer
// is taken again after its string is assigned, as the old one may no longer be valid. A name given
// to the constructor is kept.
void CWinApp::SetModuleFileName(const std::string& fileName)
{
    const std::filesystem::path path(fileName);
    m_strExeName = path.stem().string();
    m_pszExeName = m_strExeName.c_str();
    if (!m_bNameGiven) {
        m_strAppName = m_strExeName;
        m_pszAppName = m_strAppName.c_str();
    }
}

CWinApp* AfxGetApp()
{
    return CurrentApp();
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pMainWnd : nullptr;
}

const char* AfxGetAppName()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pszAppName : nullptr;
}

}  // namespace afx
