// Where the keys go once a window shown without activating has been handed
// the keyboard anyway, as Wayland compositors do when a window maps: on to
// the window the user was typing in, until the user turns to the new one,
// the keyboard goes elsewhere, or a key is pressed in the other window first.

#include "QtHarness.h"

#include "framework/qt/QtKeyboardReturn.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A widget that counts the key presses it hears.
class KeyField : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++presses; }
};

// A window whose one focusable child counts its key presses.
class KeyLog : public QWidget {
public:
    explicit KeyLog(const QString& title) : m_field(new KeyField(this))
    {
        setWindowTitle(title);
        resize(200, 100);
        m_field->setFocusPolicy(Qt::StrongFocus);
        m_field->setGeometry(10, 10, 100, 30);
        m_field->setFocus();
    }

    int Presses() const { return m_field->presses; }
    QWidget* Field() const { return m_field; }

private:
    KeyField* m_field;
};

bool BecomesActive(QWidget& window)
{
    window.activateWindow();
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

struct Case {
    const char* name;
    // What happens between the show and the compositor's activation of the
    // shown window (nothing, a key in the other window, another activation).
    std::function<void(KeyLog& typing, KeyLog& shown)> before;
    // What happens after it, before the key.
    std::function<void(KeyLog& typing, KeyLog& shown)> after;
    bool keyPassedOn;
};

void Nothing(KeyLog&, KeyLog&) {}

TEST(QtKeyboardReturnTest, WhereTheKeysGo)
{
    QtHarness::Get().Install();
    const std::vector<Case> cases = {
        {"the compositor's activation as the window maps", Nothing, Nothing, true},
        {"a click in the shown window first", Nothing,
         [](KeyLog&, KeyLog& shown) { QTest::mouseClick(shown.Field(), Qt::LeftButton); }, false},
        {"the release of the shortcut that opened it, in the other window",
         [](KeyLog& typing, KeyLog&) { QTest::keyRelease(typing.Field(), Qt::Key_D, Qt::ControlModifier); },
         Nothing, true},
        {"a key pressed in the other window first",
         [](KeyLog& typing, KeyLog&) { QTest::keyClick(typing.Field(), Qt::Key_Up); }, Nothing, false},
        {"another activation first",
         [](KeyLog& typing, KeyLog& shown) {
             KeyLog other(QStringLiteral("other"));
             other.show();
             ASSERT_TRUE(BecomesActive(other));
             (void)typing;
             (void)shown;
         },
         Nothing, false},
        {"the keyboard gone elsewhere since", Nothing,
         [](KeyLog& typing, KeyLog&) { ASSERT_TRUE(BecomesActive(typing)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyLog typing(QStringLiteral("typing"));
        typing.show();
        ASSERT_TRUE(BecomesActive(typing));
        KeyLog shown(QStringLiteral("shown"));
        const QPointer<QtKeyboardReturn> watch(new QtKeyboardReturn(shown, typing));
        shown.show();
        c.before(typing, shown);
        const int typedBefore = typing.Presses();
        ASSERT_TRUE(BecomesActive(shown));
        c.after(typing, shown);
        if (QApplication::activeWindow() == &typing) {
            ASSERT_TRUE(BecomesActive(shown));
        }
        QTest::keyClick(shown.Field(), Qt::Key_Down);
        EXPECT_EQ(typing.Presses() - typedBefore, c.keyPassedOn ? 1 : 0);
        EXPECT_EQ(shown.Presses(), c.keyPassedOn ? 0 : 1);
        // Once the watch has ended it is gone; while it lasts, the shown
        // window's going ends it.
        shown.hide();
        EXPECT_TRUE(QTest::qWaitFor([&watch] { return watch == nullptr; }));
    }
}

}  // namespace
