// What only the Qt backend can be asked about the dialogs: the system menu's
// openers and standard items, what a reader does through its actions
// (the system menu, a pick), accessible names, the window's shape and
// widgets, the flat buttons' frames and a first paint without style sheets,
// how byte texts are shown, the window icon, the desktop entry's name,
// minimised painting, and the About box's layout.

#include "QtHarness.h"
#include "QtTestSupport.h"

#include "../DialogDriver.h"
#include "../ProgramFolder.h"

#include "res/ResourceIds.h"

#include <QtGui/QAccessible>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

const QString kMainCaption = QString::fromUtf8(DialogDriver::kMainCaption);

class QtDialogTest : public ::testing::Test {
protected:
    void SetUp() override { m_driver = std::make_unique<DialogDriver>(QtHarness::Get()); }
    void TearDown() override { m_driver.reset(); }

    DialogDriver& Driver() { return *m_driver; }

    // Runs the main dialog, or the About box, with `script` acting on its
    // window once it is up; returns the run's result.
    INT_PTR RunMain(const std::function<void(QtDialogWindow*)>& script)
    {
        return m_driver->RunMainDialog(
            [&script](HWND dialog) { script(QtHarness::Get().DialogWindowOf(dialog)); });
    }
    INT_PTR RunAbout(const std::function<void(QtDialogWindow*)>& script)
    {
        return m_driver->RunAboutBox(
            [&script](HWND dialog) { script(QtHarness::Get().DialogWindowOf(dialog)); });
    }

private:
    std::unique_ptr<DialogDriver> m_driver;
};

void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(widget, key, modifiers);
}

void Focus(QWidget* widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->hasFocus(); }));
}

HWND ActivePopup()
{
    return QtBackend::HandleOf(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
}

// The system menu opens on the dialog's ground (right click), with Shift+F10
// and with the Menu key: Minimize, Close, a separator and the About item.
TEST_F(QtDialogTest, SystemMenuOpeners)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    QtHarness& harness = QtHarness::Get();
    const std::vector<std::pair<const char*, std::function<void(QtDialogWindow*)>>> openers = {
        {"right click",
         [](QtDialogWindow* d) {
             QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), d->mapToGlobal(QPoint(3, 3)));
             QApplication::sendEvent(d, &event);
         }},
        {"Shift+F10", [](QtDialogWindow* d) { Press(List(d, IDC_LIST_D), Qt::Key_F10, Qt::ShiftModifier); }},
        {"Menu key", [](QtDialogWindow* d) { Press(Box(d, IDC_TAB_C), Qt::Key_Menu); }},
    };
    RunMain([&](QtDialogWindow* dialog) {
        for (const auto& [name, open] : openers) {
            SCOPED_TRACE(name);
            QStringList items;
            bool aboutOpened = false;
            harness.WhenUp(&ActivePopup, [&](HWND popup) {
                auto* menu = static_cast<QMenu*>(harness.WidgetOf(popup));
                for (QAction* action : menu->actions()) {
                    items << (action->isSeparator() ? QStringLiteral("-") : action->text());
                }
                Driver().WhenDialogUp(DialogDriver::kAboutCaption, [&](HWND about) {
                    aboutOpened = true;
                    Press(harness.WidgetOf(about), Qt::Key_Escape);
                });
                QTest::keyClick(menu, Qt::Key_A);
            });
            open(dialog);
            EXPECT_TRUE(QTest::qWaitFor([&] { return aboutOpened; }));
            EXPECT_EQ(items, (QStringList{"Mi&nimize", "&Close\tAlt+F4", "-", "Chord &Diagram\tCtrl+D",
                                          "&About Fretlore..."}));
            EXPECT_TRUE(aboutOpened);
            EXPECT_TRUE(dialog->isVisible());
        }
        Press(dialog, Qt::Key_Escape);
    });
}

// What a reader asks for by name: the action of `node` called `name`, done;
// false when `node` has no such action.
bool DoAccessibleAction(QAccessibleInterface* node, const QString& name)
{
    QAccessibleActionInterface* actions = node != nullptr ? node->actionInterface() : nullptr;
    if (actions == nullptr || !actions->actionNames().contains(name)) {
        return false;
    }
    actions->doAction(name);
    return true;
}

// A reader (or a session without a keyboard) opens the system menu through
// the dialog's ShowMenu action and runs an item by pressing it: the menu
// closes and the item's command runs, as when it is chosen with a key.
TEST_F(QtDialogTest, SystemMenuThroughAReader)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    QtHarness& harness = QtHarness::Get();
    // Each item and the window it opens; the About box runs modal, so it is
    // closed from inside its run.
    const std::vector<std::pair<QString, std::string>> items = {
        {"&About Fretlore...", DialogDriver::kAboutCaption},
        {"Chord &Diagram\tCtrl+D", "Chord Diagram"},
    };
    RunMain([&](QtDialogWindow* dialog) {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dialog);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->actionInterface(), nullptr);
        EXPECT_EQ(window->actionInterface()->actionNames().value(0),
                  QAccessibleActionInterface::showMenuAction());
        for (const auto& [item, caption] : items) {
            SCOPED_TRACE(caption);
            bool pressed = false;
            bool opened = false;
            bool menuClosed = false;
            harness.WhenUp(&ActivePopup, [&](HWND popup) {
                auto* menu = static_cast<QMenu*>(harness.WidgetOf(popup));
                QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu);
                for (int i = 0; node != nullptr && i < node->childCount(); ++i) {
                    const auto* action = qobject_cast<QAction*>(node->child(i)->object());
                    if (action != nullptr && action->text() == item) {
                        Driver().WhenDialogUp(caption, [&](HWND up) {
                            opened = true;
                            menuClosed = ActivePopup() == nullptr;
                            if (caption == DialogDriver::kAboutCaption) {
                                Press(harness.WidgetOf(up), Qt::Key_Escape);
                            }
                        });
                        pressed =
                            DoAccessibleAction(node->child(i), QAccessibleActionInterface::pressAction());
                    }
                }
            });
            if (!DoAccessibleAction(window, QAccessibleActionInterface::showMenuAction())) {
                ADD_FAILURE() << "the dialog has no ShowMenu action";
                break;
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }));
            EXPECT_TRUE(pressed);
            EXPECT_TRUE(opened);
            EXPECT_TRUE(menuClosed);
            EXPECT_TRUE(dialog->isVisible());
        }
        EXPECT_EQ(Driver().FindDialog(DialogDriver::kAboutCaption), nullptr);
        Press(dialog, Qt::Key_Escape);
    });
}

// A reader picks a chord by selecting its item in the dropped-down list (the
// item's Toggle action): the list closes on it and the pick is told as a
// click's would be. Moving through the dropped list with the keys picks
// nothing until Enter, and an item selected while the list is up is no pick.
TEST_F(QtDialogTest, ReaderPicksFromTheDroppedList)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        QComboBox* list = List(dialog, IDC_LIST_B);
        QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->childCount(), 1);
        QAccessibleInterface* items = combo->child(0);
        ASSERT_NE(items, nullptr);
        ASSERT_GE(items->childCount(), 3);
        const std::string before = Driver().Text(IDC_TAB_B);

        // Closed, a selected item is no pick.
        ASSERT_TRUE(DoAccessibleAction(items->child(2), QAccessibleActionInterface::toggleAction()));
        QApplication::processEvents();
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_TRUE(Driver().SelectionChanges().empty());

        // Keys in the dropped list move through it and pick nothing.
        ASSERT_TRUE(DoAccessibleAction(combo, QAccessibleActionInterface::showMenuAction()));
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->view()->isVisible(); }));
        Press(list->view(), Qt::Key_Down);
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_TRUE(Driver().SelectionChanges().empty());

        ASSERT_TRUE(DoAccessibleAction(items->child(2), QAccessibleActionInterface::toggleAction()));
        EXPECT_TRUE(QTest::qWaitFor([list] { return !list->view()->isVisible(); }));
        list->hidePopup();
        EXPECT_EQ(list->currentIndex(), 2);
        EXPECT_EQ(Driver().SelectionChanges(), std::vector<int>{IDC_LIST_B});
        EXPECT_NE(Driver().Text(IDC_TAB_B), before);
        Press(dialog, Qt::Key_Escape);
    });
}

// Every control has a name a screen reader can say.
TEST_F(QtDialogTest, AccessibleNames)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        const std::vector<std::pair<int, QString>> named = {
            {IDC_LIST_A, "Chord list A"}, {IDC_LIST_B, "Chord list B"}, {IDC_LIST_C, "Chord list C"},
            {IDC_LIST_D, "Chord list D"}, {IDC_LIST_E, "Chord list E"}, {IDC_LIST_F, "Chord list F"},
            {IDC_LIST_G, "Chord list G"}, {IDC_TAB_A, "Tab A"},         {IDC_TAB_B, "Tab B"},
            {IDC_TAB_C, "Tab C"},         {IDC_TAB_D, "Tab D"},         {IDC_TAB_E, "Tab E"},
            {IDC_TAB_F, "Tab F"},         {IDC_TAB_G, "Tab G"},         {IDC_VERSION, "Ini file version"},
            {IDC_AUTHOR, "Author"},       {IDC_ABOUT, "About"},         {IDCANCEL, "Exit"},
        };
        for (const auto& [id, name] : named) {
            EXPECT_EQ(dialog->ControlWidget(id)->accessibleName(), name) << id;
        }
        ASSERT_EQ(dialog->Controls().size(), 38u);
        for (const auto& control : dialog->Controls()) {
            EXPECT_FALSE(control.widget->accessibleName().isEmpty()) << control.id;
        }
        Press(dialog, Qt::Key_Escape);
    });
}

// Where a message box shows, as it is shown.
class MessageBoxPlaces : public QObject {
public:
    MessageBoxPlaces() { qApp->installEventFilter(this); }
    ~MessageBoxPlaces() override { qApp->removeEventFilter(this); }

    std::vector<QRect> places;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* box = qobject_cast<QMessageBox*>(watched);
            box != nullptr && event->type() == QEvent::Show) {
            places.push_back(box->frameGeometry());
        }
        return QObject::eventFilter(watched, event);
    }
};

// The missing-file box comes before the window is shown: it shows in the
// middle of the screen, not in the corner where the hidden window waits.
TEST_F(QtDialogTest, MissingFileBoxCentredOnTheScreen)
{
    ProgramFolder folder;
    MessageBoxPlaces boxes;
    RunMain([&](QtDialogWindow* dialog) { Press(dialog, Qt::Key_Escape); });
    ASSERT_EQ(boxes.places.size(), 1u);
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((boxes.places[0].center() - middle).manhattanLength(), 2)
        << boxes.places[0].x() << "," << boxes.places[0].y();
}

// The window: caption, a task-bar window with minimise and close but no
// maximise, of the template's size in dialog units of the UI font, fixed.
TEST_F(QtDialogTest, WindowShapeAndBoxes)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        EXPECT_EQ(dialog->windowTitle(), kMainCaption);
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
        EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        // The dialog's units are the font's, grown where the style's
        // controls need more room; the template is laid out in them.
        const DialogBaseUnits fontUnits = DialogBaseUnits::ForFont(QApplication::font());
        const DialogBaseUnits units = dialog->BaseUnits();
        EXPECT_GE(units.x, fontUnits.x);
        EXPECT_GE(units.y, fontUnits.y);
        EXPECT_EQ(dialog->size(), QSize(units.ToPixelsX(182), units.ToPixelsY(150)));
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        const QRect tabA = Box(dialog, IDC_TAB_A)->geometry();
        EXPECT_EQ(tabA, QRect(QPoint(units.ToPixelsX(110), units.ToPixelsY(15)),
                              QPoint(units.ToPixelsX(165) - 1, units.ToPixelsY(27) - 1)));

        // Tab boxes are read-only but take the focus; the version and author
        // boxes take it only from a click.
        QLineEdit* tab = Box(dialog, IDC_TAB_D);
        EXPECT_TRUE(tab->isReadOnly());
        EXPECT_TRUE(tab->hasFrame());
        EXPECT_EQ(tab->focusPolicy(), Qt::StrongFocus);
        Focus(tab);
        QTest::keyClicks(tab, "abc");
        Press(tab, Qt::Key_Backspace);
        EXPECT_EQ(tab->text(), QStringLiteral("xx0232"));
        // Its text can be selected and copied.
        QApplication::clipboard()->clear();
        Press(tab, Qt::Key_A, Qt::ControlModifier);
        Press(tab, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("xx0232"));
        for (int id : {IDC_VERSION, IDC_AUTHOR}) {
            EXPECT_TRUE(Box(dialog, id)->isReadOnly());
            EXPECT_FALSE(Box(dialog, id)->hasFrame());
            EXPECT_EQ(Box(dialog, id)->focusPolicy(), Qt::ClickFocus);
        }
        auto* about = qobject_cast<QPushButton*>(dialog->ControlWidget(IDC_ABOUT));
        EXPECT_TRUE(about->isDefault());
        Press(dialog, Qt::Key_Escape);
    });
}

// The main window's flat buttons keep a frame: one pixel of the dark shade,
// two of the shadow for the default button, of the highlight while focused;
// inside it the button's ground, the mid shade while held down; a disabled
// button's text in the mid shade.
TEST_F(QtDialogTest, FlatButtonsKeepTheirFrame)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        auto* about = qobject_cast<QPushButton*>(dialog->ControlWidget(IDC_ABOUT));
        auto* exit = qobject_cast<QPushButton*>(dialog->ControlWidget(IDCANCEL));
        ASSERT_NE(about, nullptr);
        ASSERT_NE(exit, nullptr);
        const auto shade = [](const QWidget* widget, QPalette::ColorRole role) {
            return widget->palette().color(QPalette::Active, role).rgb();
        };
        struct Case {
            const char* what;
            QPushButton* button;
            std::function<void(QPushButton*)> setUp;
            QPalette::ColorRole frame;
            int frameWidth;
            QPalette::ColorRole ground;
        };
        const auto none = [](QPushButton*) {};
        const Case cases[] = {
            {"plain", exit, none, QPalette::Dark, 1, QPalette::Button},
            {"default", about, none, QPalette::Shadow, 2, QPalette::Button},
            // A focused button becomes the default one, as on Windows.
            {"focused", exit, [](QPushButton* b) { Focus(b); }, QPalette::Highlight, 2, QPalette::Button},
            {"held down", exit,
             [about](QPushButton* b) {
                 Focus(about);
                 b->setDown(true);
             },
             QPalette::Dark, 1, QPalette::Mid},
        };
        for (const Case& c : cases) {
            c.setUp(c.button);
            const QImage image = c.button->grab().toImage();
            c.button->setDown(false);
            const int middle = image.height() / 2;
            for (int x = 0; x < c.frameWidth; ++x) {
                EXPECT_EQ(image.pixel(x, middle), shade(c.button, c.frame)) << c.what << " at " << x;
                EXPECT_EQ(image.pixel(image.width() - 1 - x, middle), shade(c.button, c.frame)) << c.what;
            }
            EXPECT_EQ(image.pixel(c.frameWidth, middle), shade(c.button, c.ground)) << c.what;
        }
        // The text's darkest pixels are the text colour, or the mid shade once disabled.
        const auto darkest = [](const QImage& image) {
            QRgb found = qRgb(255, 255, 255);
            for (int y = 2; y < image.height() - 2; ++y) {
                for (int x = 2; x < image.width() - 2; ++x) {
                    if (qGray(image.pixel(x, y)) < qGray(found)) {
                        found = image.pixel(x, y);
                    }
                }
            }
            return found;
        };
        Focus(about);
        EXPECT_EQ(darkest(exit->grab().toImage()), shade(exit, QPalette::ButtonText));
        exit->setEnabled(false);
        EXPECT_EQ(darkest(exit->grab().toImage()), shade(exit, QPalette::Mid));
        exit->setEnabled(true);
        Press(dialog, Qt::Key_Escape);
    });
}

// The main window's first paint needs no style sheet: the first one of a run
// would parse CSS and bring in Qt's style-sheet style before the window shows.
TEST_F(QtDialogTest, MainWindowUsesNoStyleSheet)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        EXPECT_TRUE(qApp->styleSheet().isEmpty());
        EXPECT_TRUE(dialog->styleSheet().isEmpty());
        int widgets = 0;
        for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
            EXPECT_TRUE(widget->styleSheet().isEmpty()) << widget->metaObject()->className();
            ++widgets;
        }
        EXPECT_GE(widgets, 38);
        Press(dialog, Qt::Key_Escape);
    });
}

// The diagram window's shape box takes typing: each key reports EN_CHANGE
// to the window, which names the shape as it grows; a read-only box reports
// nothing.
TEST_F(QtDialogTest, ShapeBoxReportsTyping)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        Press(dialog->ControlWidget(IDC_LIST_A), Qt::Key_D, Qt::ControlModifier);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Driver().FindDialog(DialogDriver::kDiagramCaption) != nullptr; }));
        const HWND diagramHandle = Driver().FindDialog(DialogDriver::kDiagramCaption);
        QtDialogWindow* diagram = QtHarness::Get().DialogWindowOf(diagramHandle);
        ASSERT_NE(diagram, nullptr);
        auto* shape = qobject_cast<QLineEdit*>(diagram->ControlWidget(IDC_SHAPE));
        ASSERT_NE(shape, nullptr);
        EXPECT_FALSE(shape->isReadOnly());
        EXPECT_EQ(shape->focusPolicy(), Qt::StrongFocus);
        auto* name = qobject_cast<QLabel*>(diagram->ControlWidget(IDC_DIAGRAM_NAME));
        ASSERT_NE(name, nullptr);
        const std::size_t before = Driver().CommandsTo(diagramHandle).size();
        QTest::keyClicks(shape, "x0221");
        EXPECT_EQ(Driver().CommandsTo(diagramHandle).size(), before + 5);
        EXPECT_EQ(Driver().CommandsTo(diagramHandle).back().code, EN_CHANGE);
        EXPECT_EQ(Driver().CommandsTo(diagramHandle).back().id, IDC_SHAPE);
        EXPECT_TRUE(name->text().isEmpty()) << name->text().toStdString();  // five symbols are no tab yet
        QTest::keyClicks(shape, "0");
        EXPECT_EQ(name->text(), QStringLiteral("Am"));
        Press(shape, Qt::Key_Backspace);
        const auto* names = qobject_cast<QLabel*>(diagram->ControlWidget(IDC_SHAPE_NAMES));
        EXPECT_TRUE(names->text().startsWith(QStringLiteral("Not a tab: 6 symbols")))
            << names->text().toStdString();
        // The main window's read-only tab boxes say nothing of a change.
        const std::size_t toMain = Driver().CommandsTo(QtBackend::HandleOf(dialog)).size();
        AfxSendMessage(Driver().Control(IDC_TAB_A), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x02210"));
        EXPECT_EQ(Driver().CommandsTo(QtBackend::HandleOf(dialog)).size(), toMain);
        Press(dialog, Qt::Key_Escape);
    });
}

// Box texts are bytes: shown as UTF-8 when valid, else as Windows-1252 (the
// behaviour suite reads them back).
TEST_F(QtDialogTest, BoxTextsShowAsUtf8OrWindows1252)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        const HWND box = QtBackend::HandleOf(Box(dialog, IDC_TAB_E));
        const std::pair<std::string, QString> cases[] = {
            {"x0\xE9", QStringLiteral("x0\u00E9")},
            {"\x80 x", QStringLiteral("\u20AC x")},
            {"\xC3\xA9 ok", QStringLiteral("\u00E9 ok")},
        };
        for (const auto& [bytes, shown] : cases) {
            AfxSendMessage(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(bytes.c_str()));
            EXPECT_EQ(Box(dialog, IDC_TAB_E)->text(), shown);
        }
        Press(dialog, Qt::Key_Escape);
    });
}

// The window icon is icon group 128, and dragging the minimised window shows it.
TEST_F(QtDialogTest, WindowIcon)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        EXPECT_FALSE(dialog->windowIcon().isNull());
        const QList<QSize> sizes = dialog->windowIcon().availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(32, 32)));
        EXPECT_TRUE(sizes.contains(QSize(16, 16)));
        const LRESULT dragIcon = AfxSendMessage(QtBackend::HandleOf(dialog), WM_QUERYDRAGICON);
        EXPECT_NE(dragIcon, 0);
        EXPECT_EQ(Backend().IconOf(reinterpret_cast<HICON>(dragIcon))->cacheKey(),
                  dialog->windowIcon().cacheKey());
        Press(dialog, Qt::Key_Escape);
    });
}

// The running window names the desktop entry that the package installs, so a
// Wayland desktop matches it to its menu entry and icon.
TEST_F(QtDialogTest, DesktopFileNameNamesTheDesktopEntry)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        const QString name = QGuiApplication::desktopFileName();
        EXPECT_FALSE(name.isEmpty());
        const std::filesystem::path entry =
            std::filesystem::path(FRETLORE_SOURCE_DIR) / "packaging" / (name.toStdString() + ".desktop");
        EXPECT_TRUE(std::filesystem::exists(entry)) << entry;
        Press(dialog, Qt::Key_Escape);
    });
}

// Minimised, the dialog paints its icon centred: (client - icon + 1) / 2,
// truncated toward zero; not minimised, it paints no icon.
TEST_F(QtDialogTest, MinimisedPainting)
{
    ProgramFolder folder;
    folder.AddDataFile("complete.ini");
    RunMain([&](QtDialogWindow* dialog) {
        dialog->repaint();
        EXPECT_TRUE(Backend().drawnIcons.empty());
        struct Case {
            int width;
            int height;
            int x;
            int y;
        };
        const Case cases[] = {
            {32, 32, 0, 0}, {31, 30, 0, 0}, {33, 34, 1, 1}, {160, 29, 64, -1}, {0, 200, -15, 84}};
        const LRESULT icon = AfxSendMessage(QtBackend::HandleOf(dialog), WM_QUERYDRAGICON);
        for (const Case& c : cases) {
            Backend().drawnIcons.clear();
            Backend().pretendIconic = true;
            Backend().clientWidth = c.width;
            Backend().clientHeight = c.height;
            const int erasesBefore = Backend().iconBackgroundErases;
            dialog->repaint();
            Backend().pretendIconic = false;
            ASSERT_EQ(Backend().drawnIcons.size(), 1u) << c.width;
            EXPECT_EQ(Backend().drawnIcons[0].x, c.x) << c.width;
            EXPECT_EQ(Backend().drawnIcons[0].y, c.y) << c.height;
            EXPECT_EQ(reinterpret_cast<LRESULT>(Backend().drawnIcons[0].icon), icon);
            EXPECT_EQ(Backend().iconBackgroundErases, erasesBefore + 1);
        }
        Press(dialog, Qt::Key_Escape);
    });
}

// The About box: the banner filling its band with a sunken edge, the two
// centred labels, the frame, the default OK button, a fixed size and no
// minimise or maximise box.
TEST_F(QtDialogTest, AboutBoxLayout)
{
    ProgramFolder folder;
    RunAbout([](QtDialogWindow* dialog) {
        ASSERT_EQ(dialog->Controls().size(), 5u);
        auto* version = qobject_cast<QLabel*>(dialog->Controls()[0].widget);
        auto* ok = qobject_cast<QPushButton*>(dialog->Controls()[1].widget);
        auto* frame = qobject_cast<QGroupBox*>(dialog->Controls()[2].widget);
        auto* thanks = qobject_cast<QLabel*>(dialog->Controls()[3].widget);
        auto* banner = qobject_cast<QLabel*>(dialog->Controls()[4].widget);
        ASSERT_TRUE(version && ok && frame && thanks && banner);
        EXPECT_TRUE(version->alignment() & Qt::AlignHCenter);
        EXPECT_TRUE(thanks->alignment() & Qt::AlignHCenter);
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(QApplication::focusWidget(), ok);
        EXPECT_EQ(banner->pos(), QPoint(0, 0));
        EXPECT_EQ(banner->frameShadow(), QFrame::Sunken);
        EXPECT_EQ(banner->size(),
                  QSize(dialog->BaseUnits().ToPixelsX(148), dialog->BaseUnits().ToPixelsY(50)));
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        QTest::keyClick(ok, Qt::Key_Escape);
    });
}

// The banner fills its band at every font size: scaled smoothly, its ground
// reaching every edge of the band, its letters still there; at the size the
// picture was drawn for it is the picture itself.
TEST_F(QtDialogTest, BannerFillsItsBandAtEveryFontSize)
{
    ProgramFolder folder;
    const QFont usual = QApplication::font();
    const QColor ground(3, 57, 166);
    for (const double scale : {1.0, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        QFont font = usual;
        font.setPointSizeF(usual.pointSizeF() * scale);
        QApplication::setFont(font);
        RunAbout([&](QtDialogWindow* dialog) {
            auto* banner = qobject_cast<QLabel*>(dialog->Controls()[4].widget);
            ASSERT_NE(banner, nullptr);
            const QSize band(dialog->BaseUnits().ToPixelsX(148), dialog->BaseUnits().ToPixelsY(50));
            EXPECT_EQ(banner->size(), band);
            const QPixmap pixmap = banner->pixmap();
            EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), band - QSize(2, 2) * banner->frameWidth());
            const QImage image = pixmap.toImage();
            const auto near = [&](QPoint at) {
                const QColor c = image.pixelColor(at);
                return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                           std::abs(c.blue() - ground.blue()) <=
                       12;
            };
            const int right = image.width() - 1;
            const int bottom = image.height() - 1;
            for (const QPoint corner :
                 {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom),
                  QPoint(right, bottom / 2), QPoint(right / 2, bottom)}) {
                EXPECT_TRUE(near(corner)) << corner.x() << "," << corner.y();
            }
            int dark = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    dark += qGray(image.pixel(x, y)) < 40 ? 1 : 0;
                }
            }
            // The letters cover a good part of the picture at any size.
            EXPECT_GT(dark, image.width() * image.height() / 10);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    }
    QApplication::setFont(usual);
}

}  // namespace
