// What only the Qt backend can be asked about the modeless dialog's pieces:
// a tooltip that shows over a disabled widget, the check box's accessible
// role, mnemonic and dialog units, and the shortcut's context.

#include "QtHarness.h"

#include "../DialogDriver.h"
#include "../ModelessTestDialog.h"
#include "../ProgramFolder.h"

#include "framework/WindowStyles.h"
#include "framework/qt/QtDialogUnits.h"

#include <QtGui/QAccessible>
#include <QtGui/QHelpEvent>
#include <QtGui/QShortcut>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class QtModelessTest : public ::testing::Test {
protected:
    void SetUp() override { m_driver = std::make_unique<DialogDriver>(QtHarness::Get()); }
    void TearDown() override { m_driver.reset(); }

    // Runs the main dialog with the test dialog shown beside it and
    // activated; `script` acts on the test dialog's window.
    void RunWithModeless(const std::function<void(QtDialogWindow*)>& script)
    {
        m_driver->RunMainDialog([this, &script](HWND) {
            CModelessTestDlg modeless;
            ASSERT_TRUE(modeless.Create(CModelessTestDlg::kTemplateId));
            modeless.ShowWindow(SW_SHOWNOACTIVATE);
            QtHarness::Get().Activate(modeless.m_hWnd);
            script(QtHarness::Get().DialogWindowOf(modeless.m_hWnd));
            modeless.DestroyWindow();
            m_driver->End();
        });
    }

    DialogDriver& Driver() { return *m_driver; }

private:
    std::unique_ptr<DialogDriver> m_driver;
};

// A window shown without the activation keeps it from then on, so it is
// drawn in the colours of an active window, not the dimmed ones a style gives
// a window in the background; those stay the application's.
TEST_F(QtModelessTest, ShownWithoutActivationInActiveColours)
{
    ProgramFolder folder(ModelessTestResources::Get());
    const QPalette usual = QApplication::palette();
    QPalette dimmed = usual;
    const QColor faint(150, 150, 150);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dimmed.setColor(QPalette::Active, role, Qt::black);
        dimmed.setColor(QPalette::Inactive, role, faint);
    }
    QApplication::setPalette(dimmed);
    Driver().RunMainDialog([&](HWND main) {
        CModelessTestDlg modeless;
        ASSERT_TRUE(modeless.Create(CModelessTestDlg::kTemplateId));
        modeless.ShowWindow(SW_SHOWNOACTIVATE);
        QtDialogWindow* window = QtHarness::Get().DialogWindowOf(modeless.m_hWnd);
        ASSERT_NE(window, nullptr);
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            EXPECT_EQ(window->palette().color(QPalette::Inactive, role), QColor(Qt::black)) << role;
            EXPECT_EQ(
                window->ControlWidget(CModelessTestDlg::kPlay)->palette().color(QPalette::Inactive, role),
                QColor(Qt::black))
                << role;
        }
        QWidget* mainWindow = QtHarness::Get().DialogWindowOf(main);
        ASSERT_NE(mainWindow, nullptr);
        EXPECT_EQ(mainWindow->palette().color(QPalette::Inactive, QPalette::WindowText), faint);
        modeless.DestroyWindow();
        Driver().End();
    });
    QApplication::setPalette(usual);
}

// The disabled button's tooltip comes up when the pointer rests over it.
TEST_F(QtModelessTest, ToolTipShowsOverADisabledButton)
{
    ProgramFolder folder(ModelessTestResources::Get());
    RunWithModeless([](QtDialogWindow* dialog) {
        QWidget* play = dialog->ControlWidget(CModelessTestDlg::kPlay);
        ASSERT_FALSE(play->isEnabled());
        const QPoint middle = play->rect().center();
        QHelpEvent event(QEvent::ToolTip, middle, play->mapToGlobal(middle));
        QApplication::sendEvent(play, &event);
        EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(CModelessTestDlg::kPlayToolTip));
        QToolTip::hideText();
    });
}

// A check box is one to a screen reader, named without its mnemonic mark,
// and its mnemonic (Alt+L) clicks it.
TEST_F(QtModelessTest, CheckBoxRoleAndMnemonic)
{
    ProgramFolder folder(ModelessTestResources::Get());
    RunWithModeless([](QtDialogWindow* dialog) {
        auto* box = qobject_cast<QCheckBox*>(dialog->ControlWidget(CModelessTestDlg::kAutoCheck));
        ASSERT_NE(box, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::CheckBox);
        EXPECT_EQ(box->accessibleName(), QStringLiteral("Left-handed"));
        EXPECT_EQ(box->text(), QStringLiteral("&Left-handed"));
        QTest::keyClick(dialog->ControlWidget(CModelessTestDlg::kList), Qt::Key_L, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([box] { return box->isChecked(); }));
    });
}

// The shortcut belongs to the dialog's window: it is a window shortcut on
// that window, and Ctrl+D on another window does not reach it.
TEST_F(QtModelessTest, ShortcutOfTheDialogWindow)
{
    ProgramFolder folder(ModelessTestResources::Get());
    RunWithModeless([](QtDialogWindow* dialog) {
        const QList<QShortcut*> shortcuts = dialog->findChildren<QShortcut*>();
        ASSERT_EQ(shortcuts.size(), 1);
        EXPECT_EQ(shortcuts.front()->key(), QKeySequence(Qt::CTRL | Qt::Key_D));
        EXPECT_EQ(shortcuts.front()->context(), Qt::WindowShortcut);
    });
}

// Dialog units grow until a check box's box and text fit its place, and no
// further than that.
TEST(QtCheckBoxUnits, FitTheBoxAndItsText)
{
    QtHarness::Get().Install();
    const DialogBaseUnits font = DialogBaseUnits::ForFont(QApplication::font());
    const QCheckBox measured(QStringLiteral("&Left-handed"));
    const QSize needs = measured.sizeHint();
    struct Case {
        int cx;
        int cy;
    };
    for (const Case c : {Case{12, 4}, Case{200, 40}}) {
        SCOPED_TRACE(c.cx);
        const DialogItemTemplate items[] = {
            {901, ControlKind::Button, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 0, c.cx, c.cy,
             "&Left-handed", 0, ""},
        };
        DialogTemplate tmpl;
        tmpl.cx = 250;
        tmpl.cy = 50;
        tmpl.items = items;
        const DialogBaseUnits units = FitUnitsToTemplate(tmpl, {}, font);
        EXPECT_DOUBLE_EQ(units.x, std::max(font.x, needs.width() * 4.0 / c.cx));
        EXPECT_DOUBLE_EQ(units.y, std::max(font.y, needs.height() * 8.0 / c.cy));
    }
}

}  // namespace
