#pragma once

// A modeless dialog for the behaviour cases, with the controls a window
// beside the main one has: a check box that toggles itself and one that
// leaves that to its handler, a drop-down list, a disabled button with a
// tooltip that says why, and Close (the default button). Ctrl+D is its
// shortcut. It counts what reaches its handlers.

#include "framework/Dialog.h"
#include "framework/ResourceSource.h"

#include <vector>

class CModelessTestDlg : public CDialog {
public:
    static constexpr UINT kTemplateId = 900;
    static constexpr int kAutoCheck = 901;
    static constexpr int kPlainCheck = 902;
    static constexpr int kList = 903;
    static constexpr int kPlay = 904;
    static constexpr UINT kShortcutCommand = 950;
    static constexpr UINT kPosted = WM_APP + 7;  // its handler keeps the wParam
    static const char* const kCaption;
    static const char* const kPlayToolTip;

    CModelessTestDlg();

    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;

    CButton m_autoCheck;
    CButton m_plainCheck;

    std::vector<int> clicks;  // the check boxes' BN_CLICKED, by control number
    int shortcutsHeard = 0;
    std::vector<WPARAM> postsHeard;  // kPosted's wParam, in order
    int windowsGone = 0;             // PostNcDestroy calls

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;

private:
    void OnAutoCheck();
    void OnPlainCheck();
    void OnShortcut();
    void OnPosted(UINT wParam, LPARAM lParam);
};

// The program's resources with the test dialog's template besides.
class ModelessTestResources : public ResourceSource {
public:
    static const ModelessTestResources& Get();

    const DialogTemplate* FindDialog(int id) const override;
    std::span<const std::uint8_t> FindDialogInit(int id) const override;
    std::optional<std::string_view> FindString(int id) const override;
    std::span<const std::uint8_t> FindIconGroup(int id) const override;
    std::span<const std::uint8_t> FindBitmap(int id) const override;
};
