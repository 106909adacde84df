#include "framework/qt/QtText.h"

#include "text/DisplayText.h"

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

namespace {

constexpr char kBytesProperty[] = "fretloreTextBytes";

// Whether `widget` may carry remembered bytes. Asking for a property by name
// searches the class's declared ones first, a walk through every property of
// the widget's classes; a widget with no property of its own has none.
bool MayRemember(const QWidget& widget)
{
    return !widget.dynamicPropertyNames().isEmpty();
}

}  // namespace

QString DisplayText(std::string_view bytes)
{
    const std::string utf8 = ToDisplayUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string WidgetBytes(const QWidget& widget, const QString& shown)
{
    if (!MayRemember(widget)) {
        return shown.toStdString();
    }
    const QVariant remembered = widget.property(kBytesProperty);
    if (remembered.isValid()) {
        const QByteArray bytes = remembered.toByteArray();
        const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (DisplayText(view) == shown) {
            return std::string(view);
        }
    }
    return shown.toStdString();
}

void RememberBytes(QWidget& widget, std::string_view bytes)
{
    // Bytes that come back whole from the text they show need no keeping
    // (most texts: every one that is UTF-8); only the others, and a widget
    // that kept some before, are written.
    const bool comeBack =
        DisplayText(bytes).toUtf8() == QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (comeBack && !MayRemember(widget)) {
        return;
    }
    widget.setProperty(kBytesProperty,
                       comeBack ? QVariant()
                                : QVariant(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))));
}

QString WithoutMnemonics(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}
