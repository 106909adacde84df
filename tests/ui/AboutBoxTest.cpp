// The About box on real widgets: its content and its ways out.

#include "QtTestSupport.h"

#include "support/ProjectVersion.h"
#include "ui/AboutBox.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// Runs the About box modally and acts on it from inside that run, through real Qt key and mouse
// events. Each case hands RunAbout a script, which gets the dialog once it is up and has to end
// it; what DoModal returns then tells how the box was left. The caption below is how the scripts
// and the checks afterwards find the box.
const QString kAboutCaption = QStringLiteral("About this program");

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ArmWatchdog();
        Backend().Reset();
    }

    static INT_PTR RunAbout(const std::function<void(QtDialogWindow*)>& script)
    {
        CAboutBox box;
        // The script is registered before DoModal, because DoModal returns only once the box has
        // ended.
        WhenDialogUp(kAboutCaption, script);
        return box.DoModal();
    }
};

// OK and Enter end the box with 1; Escape, the close box and Alt+F4 with 2.
TEST_F(AboutBoxTest, WaysOut)
{
    ProgramFolder folder;
    // Enter goes to whichever widget has the focus, as a user's key would, while Space goes to OK
    // itself and Escape to the dialog.
    const std::vector<std::tuple<const char*, std::function<void(QtDialogWindow*)>, INT_PTR>> ways = {
        {"OK click", [](QtDialogWindow* d) { QTest::mouseClick(d->ControlWidget(IDOK), Qt::LeftButton); },
         IDOK},
        {"Enter", [](QtDialogWindow*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
         IDOK},
        {"Space", [](QtDialogWindow* d) { QTest::keyClick(d->ControlWidget(IDOK), Qt::Key_Space); }, IDOK},
        {"Escape", [](QtDialogWindow* d) { QTest::keyClick(d, Qt::Key_Escape); }, IDCANCEL},
        {"close box", [](QtDialogWindow* d) { d->close(); }, IDCANCEL},
        {"Alt+F4", [](QtDialogWindow* d) { QTest::keyClick(d, Qt::Key_F4, Qt::AltModifier); }, IDCANCEL},
    };
    for (const auto& [name, way, expected] : ways) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RunAbout(way), expected);
        // Each way runs on a new box with the same caption, so none may stay up for the next turn
        // to find.
        EXPECT_EQ(FindDialog(kAboutCaption), nullptr);
    }
}

// The banner at its own size with a sunken edge, the two centred texts, the
// frame, and OK as the only tab stop with the focus.
TEST_F(AboutBoxTest, Content)
{
    ProgramFolder folder;
    RunAbout([](QtDialogWindow* dialog) {
        ASSERT_EQ(dialog->Controls().size(), 5u);
        auto* version = qobject_cast<QLabel*>(dialog->Controls()[0].widget);
        auto* ok = qobject_cast<QPushButton*>(dialog->Controls()[1].widget);
        auto* frame = qobject_cast<QGroupBox*>(dialog->Controls()[2].widget);
        auto* thanks = qobject_cast<QLabel*>(dialog->Controls()[3].widget);
        auto* banner = qobject_cast<QLabel*>(dialog->Controls()[4].widget);
        // qobject_cast gives null for a widget of another class, so this checks the kind and order
        // of the controls before they are used.
        ASSERT_TRUE(version && ok && frame && thanks && banner);
        // The line break ends the number: "Version 1.4\n" does not match a text that starts with
        // "Version 1.40".
        const QString versionLine =
            QString::fromStdString("Version " + TheProjectVersion().DisplayText() + "\n");
        EXPECT_TRUE(version->text().startsWith(versionLine)) << version->text().toStdString();
        EXPECT_TRUE(version->alignment() & Qt::AlignHCenter);
        EXPECT_TRUE(thanks->text().startsWith(QStringLiteral("Thank you for using this program!\n\n")));
        // Two of the four breaks belong to the opening checked above, which leaves two further on.
        EXPECT_EQ(thanks->text().count(u'\n'), 4);
        EXPECT_TRUE(thanks->text().contains(QStringLiteral("Fretlore contributors")));
        EXPECT_TRUE(thanks->alignment() & Qt::AlignHCenter);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(QApplication::focusWidget(), ok);
        // Tab wraps round to the same button when nothing else is a tab stop, so the focus must
        // still be on OK.
        QTest::keyClick(ok, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), ok);
        EXPECT_EQ(banner->pos(), QPoint(0, 0));
        EXPECT_EQ(banner->frameShadow(), QFrame::Sunken);
        EXPECT_EQ(banner->pixmap().size(), QSize(220, 80));
        // The frame adds its width on both sides: a width of 2 makes the label 224 by 84.
        EXPECT_EQ(banner->size(), QSize(220, 80) + QSize(2, 2) * banner->frameWidth());
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        // Ends the modal run, so that RunAbout can return; its result is not looked at here.
        QTest::keyClick(ok, Qt::Key_Escape);
    });
}

// A dialog whose template is missing gives -1 and leaves its owner as it was.
TEST_F(AboutBoxTest, MissingTemplateGivesMinusOne)
{
    ProgramFolder folder;
    CDialog missing(999);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(missing.m_hWnd, nullptr);
    // Other top-level widgets may exist, so it is enough that none is a dialog with the About
    // caption.
    EXPECT_TRUE(QApplication::topLevelWidgets().empty() || FindDialog(kAboutCaption) == nullptr);
}

}  // namespace
