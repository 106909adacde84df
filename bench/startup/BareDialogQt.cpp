// The floor of Fretlore's start-up on Qt: a plain Qt 6 Widgets dialog with the
// main window's 38 controls (the same kinds, places, texts and list items),
// written straight on Qt, reading no data file. The start-up benchmark times
// it against the program.

#include "bench/startup/MainWindowControls.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Dialog units to pixels from the application font, as a dialog manager does:
// a quarter of the average character width, an eighth of the height.
struct Units {
    double x = 0;
    double y = 0;
    int X(int dialogUnits) const { return qRound(dialogUnits * x / 4); }
    int Y(int dialogUnits) const { return qRound(dialogUnits * y / 8); }
    QRect Place(const BareControl& c) const { return QRect(X(c.x), Y(c.y), X(c.cx), Y(c.cy)); }
};

QWidget* MakeWidget(const BareControl& control, QDialog& dialog)
{
    const QString text = QString::fromStdString(control.text);
    switch (control.kind) {
    case BareKind::DropDownList: {
        auto* list = new QComboBox(&dialog);
        for (const std::string& item : control.items)
            list->addItem(QString::fromStdString(item));
        return list;
    }
    case BareKind::ReadOnlyBox: {
        auto* box = new QLineEdit(&dialog);
        box->setReadOnly(true);
        box->setFrame(control.border);
        return box;
    }
    case BareKind::PushButton: {
        auto* button = new QPushButton(text, &dialog);
        button->setDefault(control.defaultButton);
        QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
        return button;
    }
    case BareKind::Label:
        break;
    }
    return new QLabel(text, &dialog);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const BareWindow window = MainWindow();
    const QFontMetrics metrics(QApplication::font());
    const Units units{static_cast<double>(metrics.averageCharWidth()), static_cast<double>(metrics.height())};

    QDialog dialog;
    dialog.setWindowTitle(QString::fromStdString(window.caption));
    for (const BareControl& control : window.controls) {
        QWidget* widget = MakeWidget(control, dialog);
        // A drop-down list's template height includes its open list; closed it is one line.
        QRect place = units.Place(control);
        if (control.kind == BareKind::DropDownList)
            place.setHeight(widget->sizeHint().height());
        widget->setGeometry(place);
    }
    dialog.setFixedSize(units.X(window.cx), units.Y(window.cy));
    return dialog.exec();
}
