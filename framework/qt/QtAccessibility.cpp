#include "framework/qt/QtAccessibility.h"

#include "framework/qt/QtComboBoxControl.h"
#include "framework/qt/QtDialogWindow.h"
#include "framework/qt/QtOwnerDrawControl.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QTimer>
#include <QtGui/QAccessible>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <optional>

namespace {

constexpr char kDecorationProperty[] = "fretloreDecoration";
constexpr char kOpenProperty[] = "fretloreOpen";
constexpr char kPicksProperty[] = "fretlorePicks";

bool IsDecoration(const QWidget& widget)
{
    return widget.property(kDecorationProperty).toBool();
}

// A dialog, as Windows shows one to a screen reader: role dialog, named by
// its caption. Decoration is not among its children; its system menu is
// while it is open, since Qt lists no popup menu anywhere else.
class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(QtDialogWindow* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = Children();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index])
                                                     : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr) {
            return -1;
        }
        return static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
    }

    // The window menu, as the Menu key opens it: a reader (or a session with
    // no keyboard) asks for it by this action. It opens once the request is
    // answered, since the menu runs a loop of its own.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (static_cast<QtDialogWindow*>(widget())->SystemMenu() != nullptr) {
            names.prepend(showMenuAction());
        }
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action != showMenuAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        auto* dialog = static_cast<QtDialogWindow*>(widget());
        QTimer::singleShot(0, dialog, [dialog] { dialog->ShowSystemMenu(dialog->KeyboardMenuPosition()); });
    }

private:
    QList<QWidget*> Children() const
    {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child != nullptr && !child->isWindow() && !child->isHidden() && !IsDecoration(*child)) {
                children.push_back(child);
            }
        }
        auto* dialog = static_cast<QtDialogWindow*>(widget());
        if (QMenu* menu = dialog->SystemMenu(); menu != nullptr && menu->property(kOpenProperty).toBool()) {
            children.push_back(menu);
        }
        return children;
    }
};

// A drop-down list: its name is the one it was given and its value the
// selected item, which it also offers as its text (Qt's own combo box on
// Linux makes the item its name, and the name is lost).
class ChordListAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ChordListAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
        addControllingSignal(QStringLiteral("activated(int)"));
        // The drop-down part shows the selected item as selected even while
        // it is closed, so a reader that asks the list finds the same item.
        // A list that has not dropped down yet has no such part: a reader
        // that asks for it has it made (see child()).
        SelectInView(combo, combo->currentIndex());
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                         [combo](int index) { SelectInView(combo, index); });
    }

    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value) {
            return Combo()->currentText();
        }
        return QAccessibleWidget::text(kind);
    }

    // The list that drops down is its one child, as in Qt's own.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index != 0) {
            return nullptr;
        }
        QAbstractItemView* view = DropDownView(*Combo());
        SelectInView(Combo(), Combo()->currentIndex());
        TakePicksFrom(Combo(), view);
        return QAccessible::queryAccessibleInterface(view);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr && child->object() == ExistingDropDownView(*Combo()) ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            Combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    // The text interface: the selected item, read-only, with no selection.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return Value().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Value().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString Value() const { return Combo()->currentText(); }

    // A reader picks an item of the dropped-down list by selecting it (its
    // Toggle action), which leaves the list's cursor where it was: that is
    // taken as the pick a click on the item would be. The keys and the
    // pointer move the cursor with the selection, and the list runs on.
    static void TakePicksFrom(QComboBox* combo, QAbstractItemView* view)
    {
        QItemSelectionModel* selection = view->selectionModel();
        if (selection == nullptr || selection->property(kPicksProperty).toBool()) {
            return;
        }
        selection->setProperty(kPicksProperty, true);
        QObject::connect(selection, &QItemSelectionModel::selectionChanged, combo,
                         [combo, view](const QItemSelection& selected) {
                             const QModelIndexList items = selected.indexes();
                             if (!view->isVisible() || items.size() != 1 ||
                                 items.front() == view->currentIndex()) {
                                 return;
                             }
                             const int row = items.front().row();
                             combo->hidePopup();
                             combo->setCurrentIndex(row);
                             emit combo->activated(row);
                         });
    }

    static void SelectInView(QComboBox* combo, int index)
    {
        QAbstractItemView* view = ExistingDropDownView(*combo);
        QItemSelectionModel* selection = view != nullptr ? view->selectionModel() : nullptr;
        if (selection == nullptr) {
            return;
        }
        const QModelIndex item = combo->model()->index(index, combo->modelColumn(), combo->rootModelIndex());
        selection->select(item, QItemSelectionModel::ClearAndSelect);
    }
};

bool IsOurDialog(const QWidget* widget)
{
    return dynamic_cast<const QtDialogWindow*>(widget) != nullptr;
}

QAccessibleInterface* DialogAccessibleFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (auto* dialog = dynamic_cast<QtDialogWindow*>(widget)) {
        return new DialogAccessible(dialog);
    }
    // What a dialog draws itself is a picture to a reader, named by the
    // template like any control.
    if (dynamic_cast<QtOwnerDrawWidget*>(widget) != nullptr) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    if (className == QLatin1String("QComboBox") && IsOurDialog(widget->parentWidget())) {
        return new ChordListAccessible(static_cast<QComboBox*>(widget));
    }
    return nullptr;
}

// The list or box that `label` names: the nearest one to its right whose
// row holds the label's middle.
QWidget* LabelledControl(const QtDialogWindow& dialog, const QLabel& label)
{
    const QRect place = label.geometry();
    QWidget* nearest = nullptr;
    for (const QtDialogWindow::Control& control : dialog.Controls()) {
        QWidget* candidate = control.widget;
        const bool labellable =
            qobject_cast<QComboBox*>(candidate) != nullptr || qobject_cast<QLineEdit*>(candidate) != nullptr;
        const QRect row = candidate->geometry();
        if (!labellable || row.left() < place.left() || row.top() > place.center().y() ||
            row.bottom() < place.center().y()) {
            continue;
        }
        if (nearest == nullptr || row.left() < nearest->geometry().left()) {
            nearest = candidate;
        }
    }
    return nearest;
}

}  // namespace

void InstallDialogAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(&DialogAccessibleFactory);
        installed = true;
    }
}

void MarkDecoration(QLabel& label)
{
    if (label.text().isEmpty()) {
        return;  // its text comes later: the name of a chord, its notes
    }
    for (const QChar c : label.text()) {
        if (c.isLetterOrNumber()) {
            return;
        }
    }
    label.setProperty(kDecorationProperty, true);
}

void DescribeToScreenReaders(QtDialogWindow& dialog)
{
    if (QMenu* menu = dialog.SystemMenu()) {
        // Readers keep a copy of the dialog's children; the menu joins them
        // while it is open.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
            menu->setProperty(kOpenProperty, true);
            QAccessibleEvent shown(menu, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&shown);
        });
        QObject::connect(menu, &QMenu::aboutToHide, menu, [menu] {
            QAccessibleEvent hidden(menu, QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&hidden);
            menu->setProperty(kOpenProperty, false);
        });
    }
    for (const QtDialogWindow::Control& control : dialog.Controls()) {
        auto* label = qobject_cast<QLabel*>(control.widget);
        if (label == nullptr || IsDecoration(*label) || label->text().isEmpty()) {
            continue;
        }
        if (QWidget* labelled = LabelledControl(dialog, *label)) {
            label->setBuddy(labelled);
        }
    }
}
