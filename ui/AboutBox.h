#pragma once

// The About box: the banner, the version line, the credits and OK. It has no
// behaviour of its own beyond a dialog's: OK or Enter end it with IDOK,
// Escape or the close box with IDCANCEL.

#include "framework/Dialog.h"

class CAboutBox : public CDialog {
public:
    CAboutBox();
    ~CAboutBox() override;

    const MessageMap* GetMessageMap() const override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
