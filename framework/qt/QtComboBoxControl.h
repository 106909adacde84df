#pragma once

// A drop-down list (CBS_DROPDOWNLIST): its items keep the bytes they were
// added with, and a user's pick reports CBN_SELCHANGE.

#include "framework/qt/QtControl.h"

class QAbstractItemView;
class QComboBox;

// The list that drops down from `combo`, made ready to drop down: our lists
// make it on first use.
QAbstractItemView* DropDownView(QComboBox& combo);
// That list if it has been made, otherwise null; asking makes none.
QAbstractItemView* ExistingDropDownView(const QComboBox& combo);

class QtComboBoxControl : public QtControl {
public:
    QtComboBoxControl(const QtControlSite& site, const DialogItemTemplate& item);

    // CB_ADDSTRING, CB_GETCOUNT, CB_GETCURSEL, CB_SETCURSEL, CB_GETLBTEXTLEN,
    // CB_GETLBTEXT, CB_SHOWDROPDOWN, CB_GETDROPPEDSTATE.
    LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The selected item's bytes; WM_SETTEXT changes nothing.
    std::string TextBytes() const override;
    bool SetText(std::string_view bytes) override;

private:
    std::string ItemBytes(int index) const;
    bool HasItem(int index) const;
    LRESULT SetSelection(int index);
    LRESULT CopyItem(int index, LPARAM buffer) const;

    QComboBox* m_combo;
};
