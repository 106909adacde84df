/*
 * Lets a test put dialogs into a pretended minimised state and see what they then draw. While
 * pretendIconic is set, the window queries answer from the test's own fields; icon drawing and
 * default processing are noted and then still carried out by QtBackend. Backend hands every caller
 * the same object, so Reset is needed to keep one test's settings and notes out of the next.
 */
#include "QtTestSupport.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

bool TestBackend::IsIconic(HWND hWnd) const
{
    // While pretending, a handle with no dialog behind it counts as not minimised, whatever
    // QtBackend would answer.
    return pretendIconic ? DialogOf(hWnd) != nullptr : QtBackend::IsIconic(hWnd);
}

RECT TestBackend::GetClientRect(HWND hWnd) const
{
    if (pretendIconic && DialogOf(hWnd) != nullptr) {
        return {0, 0, clientWidth, clientHeight};
    }
    return QtBackend::GetClientRect(hWnd);
}

bool TestBackend::DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    drawnIcons.push_back({x, y, hIcon});
    return QtBackend::DrawIcon(hDC, x, y, hIcon);
}

LRESULT TestBackend::DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ICONERASEBKGND) {
        ++iconBackgroundErases;
    }
    return QtBackend::DefWindowProc(hWnd, message, wParam, lParam);
}

void TestBackend::Reset()
{
    pretendIconic = false;
    clientWidth = 0;
    clientHeight = 0;
    drawnIcons.clear();
    iconBackgroundErases = 0;
}

TestBackend& Backend()
{
    // Lives until the process ends, as the toolkit expects of its application.
    static TestBackend* backend = new TestBackend;
    return *backend;
}

QComboBox* List(QtDialogWindow* dialog, int id)
{
    return qobject_cast<QComboBox*>(dialog->ControlWidget(id));
}

QLineEdit* Box(QtDialogWindow* dialog, int id)
{
    return qobject_cast<QLineEdit*>(dialog->ControlWidget(id));
}
