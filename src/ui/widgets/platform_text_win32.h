// Where the texts that the user reads cross into the window system: window
// captions, control texts, combo-box items, hints, menu items and message
// boxes.
//
// The program keeps every text as 8-bit strings in the ANSI code page
// (CP1252) and calls the A functions, so the crossing is a plain copy. It is
// not the only crossing: file names (the file probe, the settings file, the
// help file), the shell's launches and links, and DDE names go through the A
// functions in their own adapters, since those texts are the ERP's and the
// file system's, in the same code page. A switch to the W functions would
// change this file for everything the user reads, and each of those adapters
// for its own texts.
#pragma once

#include <windows.h>

#include <string>

namespace kolvareno {

// CreateWindowExA with the window's text (caption, label, initial field text).
HWND CreateWindowString(DWORD exStyle, const char* className, const std::string& text, DWORD style, int left,
                        int top, int width, int height, HWND parent, HMENU menuOrId, void* param);
std::string GetWindowString(HWND window);
void SetWindowString(HWND window, const std::string& text);
// The text of a list item of a combo box, or "" for an index out of range.
std::string GetComboItemString(HWND combo, int index);
void AddComboItemString(HWND combo, const std::string& text);
// Replaces an edit control's selection (the caret when nothing is selected).
void ReplaceEditSelection(HWND edit, const std::string& text);
// Adds `tool` (a control of `owner`) to a tooltip control with `hint`. The
// tooltip learns of the mouse over the tool only from TTM_RELAYEVENT.
void AddToolTipString(HWND toolTip, HWND owner, HWND tool, const std::string& hint);
// Appends a menu item (MF_STRING) with `text` and command `id`, or a popup.
void AppendMenuString(HMENU menu, UINT flags, UINT_PTR idOrPopup, const std::string& text);
int ShowMessageBoxString(HWND owner, const std::string& text, const std::string& caption, UINT type);

}  // namespace kolvareno
