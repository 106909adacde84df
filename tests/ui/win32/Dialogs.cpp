/*
 * Runs the program's dialogs through the framework for tests that see only ids, strings and opaque
 * handles. StartFramework comes first, as it fills in the module that AfxWinInit is given. The
 * text calls reach the dialog that RunMainDialog has set as main window, and hidden dialogs stay
 * in g_made until DestroyMadeDialogs.
 */
#include "tests/ui/win32/Dialogs.h"

#include "app/FretloreApp.h"
#include "framework/Afx.h"
#include "res/FretloreResources.h"
#include "ui/FretloreDlg.h"

#include <memory>
#include <vector>

namespace {

ModuleInstance g_module;
std::vector<std::unique_ptr<CDialog>> g_made;

}  // namespace

bool StartFramework(const std::string& executablePath)
{
    g_module.fileName = executablePath;
    g_module.resources = &FretloreResources::Get();
    return AfxWinInit(&g_module) != FALSE;
}

int RunMainDialog()
{
    CFretloreDlg dlg;
    // Set before DoModal so that the dialog can be found while it runs, and cleared afterwards
    // because dlg is a local.
    theApp.m_pMainWnd = &dlg;
    const INT_PTR result = dlg.DoModal();
    theApp.m_pMainWnd = nullptr;
    return static_cast<int>(result);
}

void SetMainDialogItemText(int id, const std::string& bytes)
{
    if (CWnd* main = AfxGetMainWnd()) {
        main->SetDlgItemText(id, bytes);
    }
}

std::string MainDialogItemText(int id)
{
    CWnd* main = AfxGetMainWnd();
    CWnd* item = main != nullptr ? main->GetDlgItem(id) : nullptr;
    return item != nullptr ? item->GetWindowText() : std::string();
}

void StopFramework()
{
    AfxWinTerm();
}

void* MakeHiddenDialog(int id)
{
    auto dialog = std::make_unique<CDialog>(static_cast<UINT>(id));
    if (!dialog->Create(static_cast<UINT>(id), nullptr)) {
        return nullptr;
    }
    void* made = dialog->m_hWnd;
    // Keeps the dialog object alive after the return, since the caller gets just its window
    // handle.
    g_made.push_back(std::move(dialog));
    return made;
}

void DestroyMadeDialogs()
{
    for (const std::unique_ptr<CDialog>& dialog : g_made) {
        dialog->DestroyWindow();
    }
    g_made.clear();
}

void SetTextThroughFramework(void* window, const std::string& bytes)
{
    CWnd wrapper;
    wrapper.m_hWnd = static_cast<HWND>(window);
    wrapper.SetWindowText(bytes);
    // The handle is borrowed, so it is unbound before the wrapper's destructor runs.
    wrapper.m_hWnd = nullptr;
}
