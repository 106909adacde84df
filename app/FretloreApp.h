#pragma once

// The application object: it shows the main dialog until the user closes it,
// then lets the program end.

#include "framework/WinApp.h"

class CFretloreApp : public CWinApp {
public:
    CFretloreApp();
    ~CFretloreApp() override;

    const MessageMap* GetMessageMap() const override;

    // Runs the main dialog modally; always FALSE, so no message loop follows.
    BOOL InitInstance() override;
};

// The one application object.
extern CFretloreApp theApp;
