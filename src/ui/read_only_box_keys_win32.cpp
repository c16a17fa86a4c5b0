/*
 * Subclasses an edit control and edits its answer to WM_GETDLGCODE, so that the dialog handling
 * gets Tab.
 */
#include "ui/read_only_box_keys_win32.h"

#include <commctrl.h>

namespace kolvareno {

namespace {

constexpr UINT_PTR kSubclassId = 1;

LRESULT CALLBACK DropTab(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  // A null lParam means the query concerns no particular key; the default answer then stands.
  if (message == WM_GETDLGCODE && lParam != 0) {
    const MSG* key = reinterpret_cast<const MSG*>(lParam);
    if (key->message == WM_KEYDOWN && key->wParam == VK_TAB)
      result &= ~static_cast<LRESULT>(DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
  }
  return result;
}

}  // namespace

void PassTabOn(HWND edit) { SetWindowSubclass(edit, DropTab, kSubclassId, 0); }

// Removal matches procedure and id together, so both must equal those PassTabOn installed.
void RemoveTabPassing(HWND edit) { RemoveWindowSubclass(edit, DropTab, kSubclassId); }

}  // namespace kolvareno
