#include "framework/qt/QtControl.h"
#include "framework/TextMessages.h"

#include "framework/qt/QtDialogWindow.h"
#include "framework/qt/QtText.h"

#include <QtWidgets/QWidget>

QRect QtControlSite::Area(const DialogItemTemplate& item) const
{
    // Both edges are rounded, not the size: controls that meet in the
    // template meet on the screen, without a pixel of overlap.
    const int left = units.ToPixelsX(item.x);
    const int top = units.ToPixelsY(item.y);
    return {left, top, units.ToPixelsX(item.x + item.cx) - left, units.ToPixelsY(item.y + item.cy) - top};
}

LRESULT QtControl::Answer(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        return SetText(TextParameter(lParam)) ? TRUE : FALSE;
    case WM_GETTEXTLENGTH:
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
    RememberBytes(*Widget(), bytes);
    ShowText(DisplayText(bytes));
    return true;
}
