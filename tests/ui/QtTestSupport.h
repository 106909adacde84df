#pragma once

// What the Qt tests share: a backend that can pretend to be minimised and
// counts what the widgets report, a program module in a temporary folder,
// and scripts that act when a window comes up inside a modal run.

#include "ui/framework/Afx.h"
#include "ui/framework/qt/QtBackend.h"
#include "ui/framework/qt/QtDialogWindow.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QMessageBox;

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
    // Every selection change the widgets reported.
    std::vector<int> selectionChanges;

    LRESULT Dispatch(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsIconic(HWND hWnd) const override;
    RECT GetClientRect(HWND hWnd) const override;
    bool DrawIcon(HDC hDC, int x, int y, HICON hIcon) override;
    LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    void Reset();
};

// The one backend of the test program, made on first use.
TestBackend& Backend();

// A temporary folder that holds a pretend executable and maybe chords.ini.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& executableName = "Fretlore");
    ~ProgramFolder();

    // Copies a fixture from tests/ui/fixtures to chords.ini in the folder.
    void AddDataFile(const std::string& fixture);
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    ModuleInstance m_module;
};

// The main dialog's window, the About box, the message box: whichever is up.
QtDialogWindow* FindDialog(const QString& caption);
QMessageBox* FindMessageBox();

// Runs `action` once a window that `find` returns is shown and active. The
// action runs inside the modal loop of that window.
void WhenUp(std::function<QWidget*()> find, std::function<void(QWidget*)> action);
void WhenDialogUp(const QString& caption, std::function<void(QtDialogWindow*)> action);
void WhenMessageBoxUp(std::function<void(QMessageBox*)> action);

QComboBox* List(QtDialogWindow* dialog, int id);
QLineEdit* Box(QtDialogWindow* dialog, int id);

// The texts of the nine boxes, 1009 to 1015, 1019, 1020.
std::vector<std::string> BoxTexts(QtDialogWindow* dialog);

// Stops a test that waits for a window that never comes.
void ArmWatchdog();

// Every message box shown, as the user saw it.
struct SeenMessageBox {
    QString title;
    QString text;
    QStringList buttons;
    int icon = 0;
    bool ownerVisible = false;  // whether the box's owner was on screen
    QString ownerCaption;       // the caption of the box's owner, if it has one
};
struct MessageBoxLog {
    std::vector<SeenMessageBox> seen;
    // Closes boxes that a test did not expect, so that it fails instead of waiting.
    bool dismissUnexpected = true;
};
MessageBoxLog& MessageBoxes();
