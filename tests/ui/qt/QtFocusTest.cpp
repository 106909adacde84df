// A closed chord list shows the focus as a Windows list does, under every
// style a Linux desktop is likely to run: while it has the focus its chord
// stands on the selection colour in the selected text's colour; without the
// focus it is plain. Checked on the pixels the list paints, at start-up and
// after a pick with the mouse. The style is the program's own choice, as a
// user sets it (QT_STYLE_OVERRIDE; the build runs this once for each style).

#include "QtHarness.h"
#include "QtTestSupport.h"

#include "../DialogDriver.h"
#include "../ProgramFolder.h"

#include "res/ResourceIds.h"

#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The pixels of a closed list's text field, as the list paints itself.
struct FieldPixels {
    int total = 0;
    int highlight = 0;  // exactly the selection colour
    QColor farthest;    // the one most unlike the selection colour: the text's

    static int Distance(QColor a, QColor b)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    }

    static FieldPixels Of(QComboBox& list)
    {
        QStyleOptionComboBox option;
        option.initFrom(&list);
        option.editable = false;
        option.frame = list.hasFrame();
        // Inside the field, clear of any frame the style draws at its edge.
        const QRect field =
            list.style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list)
                .adjusted(2, 2, -2, -2);
        const QPixmap shot = list.grab();
        const QImage image = shot.toImage();
        const qreal ratio = shot.devicePixelRatio();
        const QColor highlight = list.palette().color(QPalette::Highlight);
        FieldPixels pixels;
        int farthest = -1;
        for (int y = qCeil(field.top() * ratio); y < qFloor((field.bottom() + 1) * ratio); ++y) {
            for (int x = qCeil(field.left() * ratio); x < qFloor((field.right() + 1) * ratio); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                ++pixels.total;
                pixels.highlight += pixel.rgb() == highlight.rgb() ? 1 : 0;
                if (Distance(pixel, highlight) > farthest) {
                    farthest = Distance(pixel, highlight);
                    pixels.farthest = pixel;
                }
            }
        }
        return pixels;
    }
};

void ExpectHighlighted(QComboBox& list)
{
    ASSERT_TRUE(list.hasFocus()) << list.accessibleName().toStdString();
    const FieldPixels pixels = FieldPixels::Of(list);
    ASSERT_GT(pixels.total, 0);
    EXPECT_GT(pixels.highlight * 2, pixels.total)
        << list.accessibleName().toStdString() << " is not highlighted";
    const QPalette& palette = list.palette();
    EXPECT_LE(FieldPixels::Distance(pixels.farthest, palette.color(QPalette::HighlightedText)),
              FieldPixels::Distance(pixels.farthest, palette.color(QPalette::Text)))
        << list.accessibleName().toStdString() << "'s chord is not in the selected text's colour";
}

void ExpectPlain(QComboBox& list)
{
    ASSERT_FALSE(list.hasFocus()) << list.accessibleName().toStdString();
    const FieldPixels pixels = FieldPixels::Of(list);
    ASSERT_GT(pixels.total, 0);
    EXPECT_EQ(pixels.highlight, 0) << list.accessibleName().toStdString()
                                   << " is highlighted without the focus";
}

class QtFocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_driver = std::make_unique<DialogDriver>(QtHarness::Get());  // makes the application
        const QString wanted = qEnvironmentVariable("QT_STYLE_OVERRIDE");
        if (!wanted.isEmpty() && QApplication::style()->name().compare(wanted, Qt::CaseInsensitive) != 0) {
            GTEST_SKIP() << "style " << wanted.toStdString() << " is not installed";
        }
    }
    void TearDown() override { m_driver.reset(); }

    std::unique_ptr<DialogDriver> m_driver;
};

// The style a list is drawn in: the running one, under the lists' own adjustments.
QString StyleOf(const QComboBox& list)
{
    const auto* proxy = qobject_cast<const QProxyStyle*>(list.style());
    return (proxy != nullptr ? proxy->baseStyle() : list.style())->name();
}

// List A has the focus when the window opens, and shows it; a list picked
// from with the mouse takes the focus and shows it, and the one it left is
// plain again; the Tab key takes the highlight along with the focus.
TEST_F(QtFocusTest, FocusedListShowsItsChordSelected)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    QtHarness& harness = QtHarness::Get();
    m_driver->RunMainDialog([&](HWND hDlg) {
        QtDialogWindow* dialog = harness.DialogWindowOf(hDlg);
        QComboBox* listA = List(dialog, IDC_LIST_A);
        QComboBox* listD = List(dialog, IDC_LIST_D);
        SCOPED_TRACE("style " + QApplication::style()->name().toStdString());
        EXPECT_EQ(StyleOf(*listA), QApplication::style()->name());
        ASSERT_TRUE(QTest::qWaitFor([listA] { return listA->hasFocus(); }));
        {
            SCOPED_TRACE("at start-up");
            ExpectHighlighted(*listA);
            ExpectPlain(*listD);
        }
        m_driver->PickWithMouse(IDC_LIST_D, 2);
        ASSERT_TRUE(QTest::qWaitFor([listD] { return listD->hasFocus(); }));
        {
            SCOPED_TRACE("after a mouse pick in list D");
            ExpectHighlighted(*listD);
            ExpectPlain(*listA);
        }
        QTest::keyClick(listD, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([listD] { return !listD->hasFocus(); }));
        {
            SCOPED_TRACE("after Tab");
            ExpectPlain(*listD);
        }
        m_driver->End();
    });
}

}  // namespace
