#include "framework/Dialog.h"

#include "framework/Afx.h"
#include "framework/DialogInit.h"
#include "framework/WinApp.h"
#include "framework/WindowPlacement.h"
#include "framework/WindowStyles.h"

#include <optional>
#include <string>

namespace afx {

namespace {

// A modal window opens centred over its owner while the owner is in view,
// else centred on its screen's work area; either way all of it on that work
// area. The templates ask for the corner (0, 0), which on a screen is its
// top-left and over the owner its caption.
void CentreOnOpening(WindowBackend& backend, HWND hWnd, HWND owner)
{
    const bool ownerSeen = owner != nullptr && backend.IsWindowVisible(owner) && !backend.IsIconic(owner);
    const RECT workArea = backend.GetWorkArea(ownerSeen ? owner : hWnd);
    const RECT over = ownerSeen ? backend.GetWindowRect(owner) : workArea;
    if (IsKnownArea(over)) {
        backend.MoveWindow(hWnd, CentreOver(backend.GetWindowRect(hWnd), over, workArea));
    }
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id) const
{
    WindowBackend* backend = AfxGetBackend();
    if (backend == nullptr || m_pDlgWnd == nullptr || m_pDlgWnd->m_hWnd == nullptr) {
        return nullptr;
    }
    return backend->GetDlgItem(m_pDlgWnd->m_hWnd, id);
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (control.m_hWnd == nullptr) {
        control.Attach(pDX->PrepareCtrl(id));
    }
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

const MessageMap* CDialog::GetMessageMap() const
{
    return GetThisMessageMap();
}

const MessageMap* CDialog::GetThisMessageMap()
{
    // Member pointers to virtual functions call the most derived override.
    static const MessageEntry entries[] = {
        OnMessage<&CDialog::OnInitDialog>(WM_INITDIALOG),
        OnCommand<&CDialog::OnOK>(BN_CLICKED, IDOK),
        OnCommand<&CDialog::OnCancel>(BN_CLICKED, IDCANCEL),
    };
    static const MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

INT_PTR CDialog::DoModal()
{
    WindowBackend* backend = AfxGetBackend();
    HINSTANCE module = AfxFindResourceHandle(static_cast<int>(m_nIDTemplate), RT_DIALOG);
    if (backend == nullptr || module == nullptr || module->resources == nullptr) {
        return -1;
    }
    const DialogTemplate* tmpl = module->resources->FindDialog(static_cast<int>(m_nIDTemplate));
    if (tmpl == nullptr) {
        return -1;
    }

    const HWND owner = OwnerWindow();
    const bool reenableOwner = owner != nullptr && backend->IsWindowEnabled(owner);
    if (reenableOwner) {
        backend->EnableWindow(owner, false);
    }

    // The window reaches this object from its first message on: WM_INITDIALOG
    // carries it, and the dispatcher binds the two (AfxSendMessage).
    m_nModalResult = -1;
    m_bEnded = false;
    m_bModeless = false;
    HWND hWnd = backend->CreateDialogWindow(*tmpl, owner, *module->resources, AfxDialogCreationParam(this));
    if (hWnd == nullptr || m_hWnd != hWnd) {
        if (hWnd != nullptr) {
            backend->DestroyWindow(hWnd);
        }
        if (reenableOwner) {
            backend->EnableWindow(owner, true);
        }
        return -1;
    }
    if (!m_shortcuts.empty()) {
        ApplyShortcuts();
    }

    if (!m_bEnded) {
        CentreOnOpening(*backend, hWnd, owner);
        backend->RunModalLoop(hWnd);
    }

    // The owner comes back before this window goes, so that it is the one
    // the window system activates next.
    if (reenableOwner) {
        backend->EnableWindow(owner, true);
    }
    backend->ShowWindow(hWnd, SW_HIDE);
    AfxDropTemporaryWrappers(hWnd);
    Detach();
    backend->DestroyWindow(hWnd);
    return m_nModalResult;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    WindowBackend* backend = AfxGetBackend();
    HINSTANCE module = AfxFindResourceHandle(static_cast<int>(templateId), RT_DIALOG);
    if (backend == nullptr || module == nullptr || module->resources == nullptr || m_hWnd != nullptr) {
        return FALSE;
    }
    const DialogTemplate* tmpl = module->resources->FindDialog(static_cast<int>(templateId));
    if (tmpl == nullptr) {
        return FALSE;
    }
    m_nIDTemplate = templateId;
    if (parent != nullptr) {
        m_pParentWnd = parent;
    }
    // Set before the window is made: its WM_INITDIALOG may already end it.
    m_bModeless = true;
    m_bEnded = false;
    HWND hWnd =
        backend->CreateDialogWindow(*tmpl, OwnerWindow(), *module->resources, AfxDialogCreationParam(this));
    if (hWnd == nullptr || m_hWnd != hWnd) {
        if (hWnd != nullptr) {
            backend->DestroyWindow(hWnd);
        }
        return FALSE;
    }
    if (!m_shortcuts.empty()) {
        ApplyShortcuts();
    }
    if ((tmpl->style & WS_VISIBLE) != 0) {
        backend->ShowWindow(hWnd, SW_SHOWNORMAL);
    }
    return TRUE;
}

BOOL CDialog::DestroyWindow()
{
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    AfxDropTemporaryWrappers(m_hWnd);
    return CWnd::DestroyWindow();
}

HWND CDialog::OwnerWindow() const
{
    if (m_pParentWnd != nullptr) {
        return m_pParentWnd->m_hWnd;
    }
    if (CWnd* main = AfxGetMainWnd(); main != nullptr && main != this) {
        return main->m_hWnd;
    }
    return nullptr;
}

void CDialog::SetShortcuts(std::span<const WindowBackend::Shortcut> shortcuts)
{
    m_shortcuts.assign(shortcuts.begin(), shortcuts.end());
    ApplyShortcuts();
}

void CDialog::ApplyShortcuts()
{
    if (WindowBackend* backend = AfxGetBackend(); backend != nullptr && m_hWnd != nullptr) {
        backend->SetShortcuts(m_hWnd, m_shortcuts);
    }
}

BOOL CDialog::OnInitDialog()
{
    ExecuteDlgInit(static_cast<int>(m_nIDTemplate));
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) {
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result)
{
    m_nModalResult = result;
    m_bEnded = true;
    if (m_bModeless) {
        // No run of its own to end: the window goes, and the owner's run
        // goes on.
        DestroyWindow();
        return;
    }
    WindowBackend* backend = AfxGetBackend();
    if (backend != nullptr && m_hWnd != nullptr) {
        backend->EndModalLoop(m_hWnd, result);
    }
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

BOOL CDialog::ExecuteDlgInit(int id)
{
    HINSTANCE module = AfxFindResourceHandle(id, ResourceType::DialogInit);
    if (module == nullptr || module->resources == nullptr) {
        return TRUE;
    }
    const auto data = module->resources->FindDialogInit(id);
    if (data.empty()) {
        return TRUE;  // a dialog without initial data
    }
    WindowBackend* backend = AfxGetBackend();
    // A list's items follow one another, and finding a control by its number
    // is a round trip to the window server under Wine: each control is
    // looked up once for its run of records, not once an item.
    std::optional<WORD> lastControl;
    HWND control = nullptr;
    const bool wellFormed = ForEachDlgInitRecord(data, [&](const DlgInitRecord& record) {
        const std::optional<UINT> message = DlgInitWindowMessage(record.message);
        if (!message) {
            return;  // a message for a control kind we do not have
        }
        if (lastControl != record.control) {
            lastControl = record.control;
            control = backend != nullptr && m_hWnd != nullptr ? backend->GetDlgItem(m_hWnd, record.control)
                                                              : nullptr;
        }
        if (control != nullptr) {
            const std::string item(record.text);
            AfxSendMessage(control, *message, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
    });
    return wellFormed ? TRUE : FALSE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (CWnd::OnWndMsg(message, wParam, lParam, result)) {
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (CWinApp* app = AfxGetApp()) {
            return app->DispatchToHandler(message, wParam, lParam, result) ? TRUE : FALSE;
        }
    }
    return FALSE;
}

}  // namespace afx
