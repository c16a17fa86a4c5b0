// Where the texts that the user reads cross into the window system: window
// captions, control texts, combo-box items, hints, menu items and message
// boxes.
//
// The program keeps every text in UTF-8; the windows are Unicode windows
// and take and give UTF-16 through the W functions. Each crossing converts
// here, with the lossy conversions of base/strconv_win32.h: a text is only
// shown, so an ill-formed byte (there should be none) shows as U+FFFD
// instead of keeping the text from showing at all, and a text read back
// from a control is whatever the user sees. No letter is lost to a code
// page on the way. File names, the shell's launches and links, and DDE
// names do not come through here: their adapters convert strictly, since a
// changed letter there would name another thing.
#pragma once

#include <windows.h>

#include <string>

namespace kolvareno {

// CreateWindowExW with the window's text (caption, label, initial field
// text); `className` is a system class or one the program registered.
HWND CreateWindowString(DWORD exStyle, const wchar_t* className, const std::string& text, DWORD style, int left,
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
