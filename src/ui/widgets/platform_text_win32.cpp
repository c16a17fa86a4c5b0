#include "ui/widgets/platform_text_win32.h"

#include <commctrl.h>

#include "base/strconv_win32.h"

namespace kolvareno {

HWND CreateWindowString(DWORD exStyle, const wchar_t* className, const std::string& text, DWORD style, int left,
                        int top, int width, int height, HWND parent, HMENU menuOrId, void* param) {
  return CreateWindowExW(exStyle, className, WideFromUtf8(text).c_str(), style, left, top, width, height, parent,
                         menuOrId, GetModuleHandleW(nullptr), param);
}

std::string GetWindowString(HWND window) {
  // The job reads its fields whenever it acts. One WM_GETTEXT into a
  // buffer that holds any usual text is the cheapest read: asking for the
  // length first costs a second message. Only a text that may not have
  // fitted is read again at its full length: one that fills the buffer, or
  // falls one short of it, where a copy that kept a surrogate pair whole
  // would have stopped.
  wchar_t buffer[512];
  constexpr int kUnits = static_cast<int>(sizeof buffer / sizeof buffer[0]);
  const int fitted = GetWindowTextW(window, buffer, kUnits);
  if (fitted >= 0 && fitted < kUnits - 2) return Utf8FromWide(std::wstring_view(buffer, static_cast<size_t>(fitted)));
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return std::string();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, &text[0], length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return Utf8FromWide(text);
}

void SetWindowString(HWND window, const std::string& text) { SetWindowTextW(window, WideFromUtf8(text).c_str()); }

std::string GetComboItemString(HWND combo, int index) {
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR || length <= 0) return std::string();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(&text[0]));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return Utf8FromWide(text);
}

void AddComboItemString(HWND combo, const std::string& text) {
  const std::wstring wide = WideFromUtf8(text);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

void ReplaceEditSelection(HWND edit, const std::string& text) {
  const std::wstring wide = WideFromUtf8(text);
  SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
}

void AddToolTipString(HWND toolTip, HWND owner, HWND tool, const std::string& hint) {
  std::wstring wide = WideFromUtf8(hint);
  TOOLINFOW info{};
  info.cbSize = sizeof(info);
  info.uFlags = TTF_IDISHWND;  // the mouse messages come through TTM_RELAYEVENT
  info.hwnd = owner;
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = &wide[0];  // the control copies the text
  SendMessageW(toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void AppendMenuString(HMENU menu, UINT flags, UINT_PTR idOrPopup, const std::string& text) {
  AppendMenuW(menu, flags, idOrPopup, WideFromUtf8(text).c_str());
}

int ShowMessageBoxString(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  return MessageBoxW(owner, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(), type);
}

}  // namespace kolvareno
