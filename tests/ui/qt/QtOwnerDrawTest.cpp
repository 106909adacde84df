// What only the Qt backend can be asked about owner-drawn controls and
// drawing: the control's kind and what a screen reader makes of it, and the
// system colours taken from the running style's palette.

#include "QtHarness.h"

#include "framework/WindowStyles.h"
#include "framework/qt/QtOwnerDrawControl.h"

#include <QtGui/QAccessible>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr DialogItemTemplate kItems[] = {
    {.id = 1401,
     .kind = ControlKind::Static,
     .style = WS_CHILD | WS_VISIBLE | SS_OWNERDRAW,
     .x = 7,
     .y = 7,
     .cx = 60,
     .cy = 40,
     .text = "",
     .accessibleName = "Chord diagram"},
    {.id = 1402,
     .kind = ControlKind::Static,
     .style = WS_CHILD | WS_VISIBLE | SS_OWNERDRAW,
     .x = 70,
     .y = 7,
     .cx = 60,
     .cy = 40,
     .text = "Fingering",
     .accessibleName = ""},
    {.id = 1403,
     .kind = ControlKind::Static,
     .style = WS_CHILD | WS_VISIBLE,
     .x = 7,
     .y = 50,
     .cx = 60,
     .cy = 8,
     .text = "A label",
     .accessibleName = ""},
};

constexpr DialogTemplate kTemplate{
    .id = 9401,
    .style = WS_POPUP | WS_CAPTION | DS_SETFONT,
    .cx = 140,
    .cy = 64,
    .caption = "Owner-drawn kinds",
    .items = kItems,
};

class NoResources : public ResourceSource {
public:
    const DialogTemplate* FindDialog(int) const override { return nullptr; }
    std::span<const std::uint8_t> FindDialogInit(int) const override { return {}; }
    std::optional<std::string_view> FindString(int) const override { return std::nullopt; }
    std::span<const std::uint8_t> FindIconGroup(int) const override { return {}; }
    std::span<const std::uint8_t> FindBitmap(int) const override { return {}; }
};

// An owner-drawn static is a widget of its own kind, which a reader meets as
// a graphic named by the template's accessible name, else by its text; a
// plain static stays a label.
TEST(QtOwnerDrawTest, OwnerDrawnStaticsAreNamedGraphics)
{
    WindowBackend& backend = QtHarness::Get().Install();
    const NoResources resources;
    const HWND dialog = backend.CreateDialogWindow(kTemplate, nullptr, resources, 0);
    ASSERT_NE(dialog, nullptr);
    struct Case {
        int id;
        const char* name;
    };
    for (const Case& c : {Case{1401, "Chord diagram"}, Case{1402, "Fingering"}}) {
        SCOPED_TRACE(c.id);
        QWidget* widget = QtHarness::Get().WidgetOf(backend.GetDlgItem(dialog, c.id));
        ASSERT_NE(widget, nullptr);
        EXPECT_NE(dynamic_cast<QtOwnerDrawWidget*>(widget), nullptr);
        EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Graphic);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), c.name);
    }
    QWidget* label = QtHarness::Get().WidgetOf(backend.GetDlgItem(dialog, 1403));
    EXPECT_NE(qobject_cast<QLabel*>(label), nullptr);
    EXPECT_EQ(dynamic_cast<QtOwnerDrawWidget*>(label), nullptr);
    backend.DestroyWindow(dialog);
    QtHarness::Get().ProcessEvents();
}

// The description changes a reader is told of, by the widget they concern.
std::vector<std::pair<QObject*, QString>> g_descriptionChanges;

void NoteDescriptionChange(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::DescriptionChanged) {
        QAccessibleInterface* accessible = event->accessibleInterface();
        g_descriptionChanges.emplace_back(
            event->object(), accessible != nullptr ? accessible->text(QAccessible::Description) : QString());
    }
}

// An announced change is the control's description, and each announcement
// tells the reader once, the same text twice running included.
TEST(QtOwnerDrawTest, AnnouncedChangesReachTheReaderEachTime)
{
    WindowBackend& backend = QtHarness::Get().Install();
    const NoResources resources;
    const HWND dialog = backend.CreateDialogWindow(kTemplate, nullptr, resources, 0);
    ASSERT_NE(dialog, nullptr);
    const HWND drawing = backend.GetDlgItem(dialog, 1401);
    QWidget* widget = QtHarness::Get().WidgetOf(drawing);
    ASSERT_NE(widget, nullptr);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // Qt tells no one of anything there; the accessibility run of this
        // case (tests/ui/x11/accessibility-cases.sh) checks it.
        backend.DestroyWindow(dialog);
        GTEST_SKIP() << "the offscreen platform has no accessibility layer";
    }
    // The layer comes on once it has reached the accessibility bus.
    const auto deadline = std::chrono::steady_clock::now() + kWaitDeadline;
    while (!QAccessible::isActive() && std::chrono::steady_clock::now() < deadline) {
        QtHarness::Get().ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(QAccessible::isActive()) << "the accessibility layer never came on";
    g_descriptionChanges.clear();
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&NoteDescriptionChange);
    const char* const texts[] = {"D string fret 2; now E minor", "D string fret 2; now E minor",
                                 "A string muted; now no chord", "Caf\xC3\xA9"};
    for (const char* text : texts) {
        backend.AnnounceChange(drawing, text);
    }
    QAccessible::installUpdateHandler(previous);
    ASSERT_EQ(g_descriptionChanges.size(), std::size(texts));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(g_descriptionChanges[i].first, widget) << i;
        EXPECT_EQ(g_descriptionChanges[i].second.toStdString(), texts[i]) << i;
    }
    EXPECT_EQ(widget->accessibleDescription().toStdString(), texts[std::size(texts) - 1]);
    backend.DestroyWindow(dialog);
    QtHarness::Get().ProcessEvents();
}

// Each system colour is its role of the running palette: the dialog's ground,
// an edit box's ground and their texts, the selection, and disabled text.
TEST(QtOwnerDrawTest, SystemColoursFollowThePalette)
{
    WindowBackend& backend = QtHarness::Get().Install();
    const QPalette original = QApplication::palette();
    QPalette palette = original;
    struct Case {
        int index;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        QColor color;
    };
    const Case cases[] = {
        {COLOR_BTNFACE, QPalette::Active, QPalette::Window, QColor(10, 20, 30)},
        {COLOR_WINDOW, QPalette::Active, QPalette::Base, QColor(40, 50, 60)},
        {COLOR_WINDOWTEXT, QPalette::Active, QPalette::Text, QColor(70, 80, 90)},
        {COLOR_BTNTEXT, QPalette::Active, QPalette::WindowText, QColor(100, 110, 120)},
        {COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight, QColor(130, 140, 150)},
        {COLOR_HIGHLIGHTTEXT, QPalette::Active, QPalette::HighlightedText, QColor(160, 170, 180)},
        {COLOR_GRAYTEXT, QPalette::Disabled, QPalette::WindowText, QColor(190, 200, 210)},
    };
    for (const Case& c : cases) {
        palette.setColor(c.group, c.role, c.color);
    }
    QApplication::setPalette(palette);
    for (const Case& c : cases) {
        EXPECT_EQ(backend.GetSysColor(c.index), RGB(c.color.red(), c.color.green(), c.color.blue()))
            << "colour " << c.index;
    }
    EXPECT_EQ(backend.GetSysColor(-1), 0u);
    QApplication::setPalette(original);
}

}  // namespace
