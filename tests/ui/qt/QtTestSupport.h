#pragma once

// What the Qt-only tests reach beyond the harness: a backend that can pretend
// to be minimised and notes what the dialogs paint, and the widgets behind
// the controls.

#include "framework/Afx.h"
#include "framework/qt/QtBackend.h"
#include "framework/qt/QtDialogWindow.h"

#include <vector>

class QComboBox;
class QLineEdit;

class TestBackend : public QtBackend {
public:
    struct DrawnIcon {
        int x;
        int y;
        HICON icon;
    };

    // Pretend that dialogs are minimised, with this client size.
    bool pretendIconic = false;
    int clientWidth = 0;
    int clientHeight = 0;
    std::vector<DrawnIcon> drawnIcons;
    int iconBackgroundErases = 0;

    bool IsIconic(HWND hWnd) const override;
    RECT GetClientRect(HWND hWnd) const override;
    bool DrawIcon(HDC hDC, int x, int y, HICON hIcon) override;
    LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    void Reset();
};

// The one backend of the test program, made on first use.
TestBackend& Backend();

QComboBox* List(QtDialogWindow* dialog, int id);
QLineEdit* Box(QtDialogWindow* dialog, int id);
