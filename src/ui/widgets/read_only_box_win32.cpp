#include "ui/widgets/read_only_box_win32.h"

#include <commctrl.h>

#include <utility>

#include "ui/widgets/field_colours_win32.h"

namespace kolvareno {

namespace {

constexpr UINT_PTR kSubclassId = 1;

// A read-only box has no use for Tab, which moves on as in every other
// field, nor for Enter, which it keeps: a multi-line box is where the user
// reads, and Enter there must not press the window's default button. The
// edit control of its own accord forwards Enter to that button, so the key
// is kept from it too.
LRESULT CALLBACK PassTabKeepEnter(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if ((message == WM_KEYDOWN && wParam == VK_RETURN) || (message == WM_CHAR && wParam == '\r')) return 0;
  LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_GETDLGCODE && lParam != 0) {
    const MSG* key = reinterpret_cast<const MSG*>(lParam);
    if (key->message == WM_KEYDOWN && key->wParam == VK_TAB)
      result &= ~static_cast<LRESULT>(DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
    if (key->message == WM_KEYDOWN && key->wParam == VK_RETURN) result |= DLGC_WANTMESSAGE;
  }
  return result;
}

ControlOptions BoxOptions(ControlOptions options, const ReadOnlyBoxLook& look) {
  options.style |= WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
  // An edit control with a horizontal scroll bar never wraps.
  if (!look.wrap) options.style |= WS_HSCROLL | ES_AUTOHSCROLL;
  options.exStyle |= WS_EX_CLIENTEDGE;
  return options;
}

}  // namespace

Win32ReadOnlyBox::Win32ReadOnlyBox(ControlOptions options, ReadOnlyBoxLook look)
    : Control(L"EDIT", BoxOptions(std::move(options), look)), colour_(look.colour) {
  // A long run's log and a help file of several megabytes are shown whole,
  // far beyond the edit control's default limit.
  SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
  SetWindowSubclass(Handle(), PassTabKeepEnter, kSubclassId, 0);
}

// The subclass must go before the control's window does.
Win32ReadOnlyBox::~Win32ReadOnlyBox() { RemoveWindowSubclass(Handle(), PassTabKeepEnter, kSubclassId); }

HBRUSH Win32ReadOnlyBox::OnColour(HDC dc) { return PaintFieldColour(dc, colour_); }

}  // namespace kolvareno
