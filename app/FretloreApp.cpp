/*
 * Runs the whole program as one modal dialog opened from InitInstance, with a message map that
 * routes the Help button and chains to the base application's map.
 */
#include "app/FretloreApp.h"

#include "framework/Afx.h"
#include "ui/FretloreDlg.h"

CFretloreApp theApp;

CFretloreApp::CFretloreApp() : CWinApp(nullptr) {}

CFretloreApp::~CFretloreApp() = default;

const MessageMap* CFretloreApp::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        OnCommand<&CWinApp::OnHelp>(BN_CLICKED, ID_HELP),
    };
    static const MessageMap map{&CWinApp::GetThisMessageMap, entries};
    return &map;
}

BOOL CFretloreApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControls();

    CFretloreDlg dlg;
    // The main window for as long as the dialog lives, however its run ends.
    struct MainWindowScope {
        CWinApp& app;
        ~MainWindowScope() { app.m_pMainWnd = nullptr; }
    } scope{*this};
    // Since dlg is declared before scope, the pointer is cleared before the dialog is destroyed.
    m_pMainWnd = &dlg;
    dlg.DoModal();
    return FALSE;
}
