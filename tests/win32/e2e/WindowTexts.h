#pragma once

// Reading another process's windows as text, and the texts the program is
// expected to show for the bytes of its data file.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

std::wstring ClassName(HWND hWnd);
std::wstring WindowText(HWND hWnd);
// The text of control `id` of dialog `dialog` (GetDlgItemTextW).
std::wstring ControlText(HWND dialog, int id);
// Every item of a drop-down list, in list order.
std::vector<std::wstring> ListItems(HWND list);
// The texts of a window's child windows, in their order.
std::vector<std::wstring> ChildTexts(HWND parent);
// The push buttons of a dialog, by their texts.
std::vector<std::wstring> ButtonTexts(HWND dialog);

// What the program shows for these bytes: UTF-8 when they are valid UTF-8,
// otherwise Windows-1252, as UTF-16.
std::wstring Shown(std::string_view bytes);
