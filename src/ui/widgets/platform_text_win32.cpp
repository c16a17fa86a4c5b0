#include "ui/widgets/platform_text_win32.h"

#include <commctrl.h>

namespace kolvareno {

HWND CreateWindowString(DWORD exStyle, const char* className, const std::string& text, DWORD style, int left,
                        int top, int width, int height, HWND parent, HMENU menuOrId, void* param) {
  return CreateWindowExA(exStyle, className, text.c_str(), style, left, top, width, height, parent, menuOrId,
                         GetModuleHandleA(nullptr), param);
}

std::string GetWindowString(HWND window) {
  // The job reads its fields whenever it acts. One WM_GETTEXT into a
  // buffer that holds any usual text is the cheapest read: asking for the
  // length first costs more messages (an ANSI length query of a Unicode
  // control is answered by reading its text). Only a text that may not
  // have fitted is read again at its full length.
  char buffer[512];
  const int fitted = GetWindowTextA(window, buffer, static_cast<int>(sizeof buffer));
  if (fitted >= 0 && fitted < static_cast<int>(sizeof buffer) - 2)
    return std::string(buffer, static_cast<size_t>(fitted));
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window, &text[0], length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

void SetWindowString(HWND window, const std::string& text) { SetWindowTextA(window, text.c_str()); }

std::string GetComboItemString(HWND combo, int index) {
  const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR || length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT copied = SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(&text[0]));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

void AddComboItemString(HWND combo, const std::string& text) {
  SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void ReplaceEditSelection(HWND edit, const std::string& text) {
  SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void AddToolTipString(HWND toolTip, HWND owner, HWND tool, const std::string& hint) {
  TOOLINFOA info{};
  info.cbSize = sizeof(info);
  info.uFlags = TTF_IDISHWND;  // the mouse messages come through TTM_RELAYEVENT
  info.hwnd = owner;
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = const_cast<char*>(hint.c_str());  // the control copies the text
  SendMessageA(toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void AppendMenuString(HMENU menu, UINT flags, UINT_PTR idOrPopup, const std::string& text) {
  AppendMenuA(menu, flags, idOrPopup, text.c_str());
}

int ShowMessageBoxString(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  return MessageBoxA(owner, text.c_str(), caption.c_str(), type);
}

}  // namespace kolvareno
