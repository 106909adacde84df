#pragma once

// The application object: one per program, built before the framework's main
// routine runs.

#include "framework/AfxNamespace.h"
#include "framework/MessageMap.h"
#include "framework/WinTypes.h"

#include <string>
#include <string_view>

namespace afx {

class CWnd;

// The file name of executable `fileName` without its folder and extension:
// "/opt/fretlore/Fretlore" and C:\Fretlore\Fretlore.EXE give "Fretlore".
std::string ExecutableStem(std::string_view fileName);

class CWinApp : public CCmdTarget {
public:
    // `appName` null: the name is the executable's file name without its
    // extension, known once AfxWinInit has run.
    explicit CWinApp(const char* appName = nullptr);
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    ~CWinApp() override;

    const MessageMap* GetMessageMap() const override;
    static const MessageMap* GetThisMessageMap();

    // The program's start: FALSE ends the program without a message loop.
    virtual BOOL InitInstance();
    // The message loop, for programs whose main window outlives InitInstance.
    virtual int Run();
    // The program's end; returns the exit status.
    virtual int ExitInstance();

    // The standard Help command. The framework brings no help viewer, and a
    // program without help content of its own shows nothing.
    void OnHelp();

    // The three-dimensional control look is every toolkit's own now; kept so
    // that start-up code reads as written.
    BOOL Enable3dControls();

    // Icon group `id` of the program's resources at the standard icon size.
    HICON LoadIcon(UINT id) const;

    // Called by AfxWinInit with the module's file name.
    void SetModuleFileName(const std::string& fileName);

    const char* m_pszAppName = nullptr;
    const char* m_pszExeName = nullptr;
    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;

private:
    bool m_bNameGiven = false;
    std::string m_strAppName;
    std::string m_strExeName;
};

}  // namespace afx
