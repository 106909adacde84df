#pragma once

// Between the framework's byte strings and Qt's strings.

#include "framework/WinTypes.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <string>
#include <string_view>

class QWidget;

// Bytes as the user sees them: UTF-8 when valid, otherwise Windows-1252.
QString DisplayText(std::string_view bytes);

// The text a widget shows as the bytes it was given, when it still shows
// them; otherwise its text as UTF-8.
std::string WidgetBytes(const QWidget& widget, const QString& shown);
// Remembers the bytes behind the text a widget is about to show.
void RememberBytes(QWidget& widget, std::string_view bytes);

// A label's text without its mnemonic marks: "&&" is an ampersand, a single
// "&" marks the next character.
QString WithoutMnemonics(const QString& text);
