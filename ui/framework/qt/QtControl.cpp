/*
 * Answers the window messages that set and read a control's text, and places controls by turning
 * dialog units into pixels.
 */
#include "ui/framework/qt/QtControl.h"
#include "ui/framework/TextMessages.h"

#include "ui/framework/qt/QtDialogWindow.h"
#include "ui/framework/qt/QtText.h"

#include <QtWidgets/QWidget>

QRect QtControlSite::Area(const DialogItemTemplate& item) const
{
    return {units.ToPixelsX(item.x), units.ToPixelsY(item.y), units.ToPixelsX(item.cx),
            units.ToPixelsY(item.cy)};
}

LRESULT QtControl::Answer(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        return SetText(TextParameter(lParam)) ? TRUE : FALSE;
    case WM_GETTEXTLENGTH:
        // Counts bytes, not characters, and without a closing NUL.
        return static_cast<LRESULT>(TextBytes().size());
    case WM_GETTEXT:
        return CopyText(TextBytes(), wParam, lParam);
    default:
        return 0;
    }
}

std::string QtTextControl::TextBytes() const
{
    return WidgetBytes(*Widget(), ShownText());
}

bool QtTextControl::SetText(std::string_view bytes)
{
    // The bytes are remembered as given because the widget receives only their display form, which
    // can differ from them.
    RememberBytes(*Widget(), bytes);
    ShowText(DisplayText(bytes));
    return true;
}
