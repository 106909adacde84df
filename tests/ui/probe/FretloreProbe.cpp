// A Qt generic plugin for tests of the built program: Qt loads it into the
// program when QT_QPA_GENERIC_PLUGINS names it. It watches the windows the
// program opens, writes down what they show to the file that
// FRETLORE_PROBE_OUTPUT names, answers the missing-file message box and
// closes the main window with Escape, as a user would. With
// FRETLORE_PROBE_LIBRARIES set it also writes down the shared libraries the
// process has mapped once the main window is shown. The program itself knows
// nothing of it.

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>
#include <QtGui/QGenericPlugin>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

class Probe : public QObject {
public:
    Probe()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start();
    }

private:
    void Write(const QString& line)
    {
        QFile file(qEnvironmentVariable("FRETLORE_PROBE_OUTPUT"));
        if (file.open(QIODevice::Append | QIODevice::Text)) {
            QTextStream(&file) << line << '\n';
        }
    }

    // Every shared object mapped into this process now, by its file name.
    void WriteLibraries()
    {
        std::ifstream maps("/proc/self/maps");
        std::set<std::string> names;
        for (std::string line; std::getline(maps, line);) {
            const std::size_t path = line.find('/');
            if (path != std::string::npos && line.find(".so", path) != std::string::npos) {
                names.insert(line.substr(line.rfind('/') + 1));
            }
        }
        for (const std::string& name : names) {
            Write(QStringLiteral("library|%1").arg(QString::fromStdString(name)));
        }
    }

    void Poll()
    {
        // A guard against waiting for ever, not a measure of speed.
        if (++m_polls > 6000) {
            Write(QStringLiteral("gave up"));
            std::_Exit(4);
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) {
                continue;
            }
            if (auto* box = qobject_cast<QMessageBox*>(window)) {
                QStringList buttons;
                for (QAbstractButton* button : box->buttons()) {
                    buttons << button->text();
                }
                Write(QStringLiteral("message box|%1|%2|%3|%4")
                          .arg(box->windowTitle(), QString(box->text()).replace(u'\n', u'/'),
                               buttons.join(u','), QString::number(box->icon())));
                box->buttons().front()->click();
                return;
            }
            if (window->windowTitle() == QStringLiteral("Fretlore") && window->isActiveWindow()) {
                m_timer.stop();
                Write(QStringLiteral("main window|%1").arg(window->windowTitle()));
                Write(QStringLiteral("arguments|%1").arg(QCoreApplication::arguments().size()));
                Write(QStringLiteral("layout|%1")
                          .arg(QGuiApplication::layoutDirection() == Qt::LeftToRight
                                   ? QStringLiteral("left to right")
                                   : QStringLiteral("right to left")));
                Write(QStringLiteral("platform|%1").arg(QGuiApplication::platformName()));
                for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
                    Write(QStringLiteral("box|%1|%2").arg(box->accessibleName(), box->text()));
                }
                if (qEnvironmentVariableIsSet("FRETLORE_PROBE_LIBRARIES")) {
                    WriteLibraries();
                }
                QWidget* focus = QApplication::focusWidget();
                QCoreApplication::postEvent(focus != nullptr ? focus : window,
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                return;
            }
        }
    }

    QTimer m_timer;
    int m_polls = 0;
};

}  // namespace

class FretloreProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "fretloreprobe.json")

public:
    QObject* create(const QString& name, const QString&) override
    {
        return name == QStringLiteral("fretloreprobe") ? new Probe : nullptr;
    }
};

#include "FretloreProbe.moc"
