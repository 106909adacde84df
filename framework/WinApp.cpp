#include "framework/WinApp.h"

#include "framework/Afx.h"

#include <string_view>

namespace afx {

namespace {

CWinApp*& CurrentApp()
{
    static CWinApp* app = nullptr;
    return app;
}

}  // namespace

std::string ExecutableStem(std::string_view fileName)
{
    // The name is bytes (UTF-8 on both systems): cut it by hand rather than
    // through std::filesystem::path, which on Windows would read it in the
    // ANSI code page.
#ifdef _WIN32
    const std::size_t slash = fileName.find_last_of("/\\");
#else
    const std::size_t slash = fileName.find_last_of('/');
#endif
    std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    if (name == "." || name == "..") {
        return std::string(name);
    }
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    return std::string(name);
}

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

void CWinApp::SetModuleFileName(const std::string& fileName)
{
    m_strExeName = ExecutableStem(fileName);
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
