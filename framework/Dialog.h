#pragma once

// Modal and modeless dialogs built from dialog templates, and the binding of
// control wrappers to their controls.
//
// A modal dialog (DoModal) runs until EndDialog, with its owner disabled. A
// modeless one (Create) lives beside whatever loop runs, its owner's modal
// run included, and takes its input there; it goes when DestroyWindow is
// called, when its owner goes, and when EndDialog is called on it, which is
// what the default OnOK and OnCancel do: Enter, Escape and the close box
// close a modeless dialog alone, and never end a modal run around it.

#include "framework/AfxNamespace.h"
#include "framework/WindowBackend.h"
#include "framework/Wnd.h"

#include <span>
#include <vector>

namespace afx {

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
    {}

    BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;

    // The control numbered `id` of the dialog, or null.
    HWND PrepareCtrl(int id) const;
};

// Binds `control` to control `id` of the dialog, once: the wrapper drives
// that control from then on.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    const MessageMap* GetMessageMap() const override;
    static const MessageMap* GetThisMessageMap();

    // Builds the window from the template, disables the owner (the parent,
    // else the application's main window), runs the dialog until EndDialog
    // and returns its result; -1 when the window cannot be made.
    virtual INT_PTR DoModal();
    // Builds the window of a modeless dialog from the template, owned by
    // `parent` (else the application's main window), and sends it
    // WM_INITDIALOG; it shows itself when the template says WS_VISIBLE. The
    // owner stays enabled. FALSE when the window cannot be made.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL DestroyWindow() override;
    // The dialog's keyboard shortcuts (see WindowBackend::Shortcut), from now
    // on and for every window it makes later; a handler entry
    // OnCommand<&X::Handler>(kShortcutNotification, command) takes them.
    void SetShortcuts(std::span<const WindowBackend::Shortcut> shortcuts);
    // Fills the lists from the dialog's initial data, then exchanges data
    // into the controls. TRUE: the focus goes to the first tab stop.
    virtual BOOL OnInitDialog();
    // IDOK: saves the controls' data, then ends the run with IDOK.
    virtual void OnOK();
    // IDCANCEL: ends the run with IDCANCEL.
    virtual void OnCancel();

    // Ends the modal run with `result`; a modeless dialog is destroyed instead.
    void EndDialog(int result);
    // Runs DoDataExchange in the given direction.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    // Applies the initial-data records of dialog `id` to its controls; false
    // when the data is not well formed (records before the fault are applied).
    BOOL ExecuteDlgInit(int id);

    UINT GetTemplateId() const { return m_nIDTemplate; }

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // Commands no table of the dialog handles go on to the application object.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The window that owns the dialog's: the parent, else the application's
    // main window; null for none.
    HWND OwnerWindow() const;
    void ApplyShortcuts();

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    int m_nModalResult = -1;
    bool m_bEnded = false;
    bool m_bModeless = false;  // the window was made by Create
    std::vector<WindowBackend::Shortcut> m_shortcuts;
};

}  // namespace afx
