// A second floor for the benchmarks: the program's main window built bare.
// The same manifest (common controls version 6, themed), the same controls
// in the same order from the same table, with the same window classes,
// places and dialog font, and a menu bar; but plain Win32 calls only: no
// hints, no button pictures, no logo, no settings file, no job, no help
// window, no tray. Beside the minimal window it tells what a window with this
// many themed controls costs under Wine before any of the program's own work;
// beside the program it tells what that work adds.
//
//   bare_main_window.exe
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "ui/windows/main_window_controls.h"

namespace {

using kolvareno::ControlKind;
using kolvareno::MainControl;

struct BareControl {
  const char* className;
  long style;  // the style macros are long
  long exStyle;
};

// The class and the styles that the program's control wrappers give each
// kind (ui/widgets/*_win32.cpp); the wrappers add nothing to the window's
// creation beyond these.
BareControl BareFor(const MainControl& row) {
  switch (row.kind) {
    case ControlKind::Button:
      return {"BUTTON", WS_TABSTOP | BS_NOTIFY | (row.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0};
    case ControlKind::Label:
      return {"STATIC", SS_LEFTNOWORDWRAP | (*row.hint ? SS_NOTIFY : 0), 0};
    case ControlKind::TextField:
      return {"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | (row.readOnly ? ES_READONLY : 0), WS_EX_CLIENTEDGE};
    case ControlKind::ComboBox:
      return {"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0};
    case ControlKind::CheckBox:
      return {"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX | BS_NOTIFY, 0};
    case ControlKind::LogBox:
      return {"EDIT",
              WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
              WS_EX_CLIENTEDGE};
    case ControlKind::Logo:
      return {"STATIC", 0, 0};
    case ControlKind::Link:
      return {"STATIC", SS_NOTIFY | SS_LEFTNOWORDWRAP, 0};
  }
  return {"STATIC", 0, 0};
}

LRESULT CALLBACK BareProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &BareProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = "KvBareMainWindow";
  if (!RegisterClassExA(&wc)) return 1;
  HMENU menu = CreateMenu();
  AppendMenuA(menu, MF_STRING, 1, "&Datei");
  AppendMenuA(menu, MF_STRING, 2, "&Hilfe");
  HWND window = CreateWindowExA(WS_EX_CONTROLPARENT, wc.lpszClassName, "Bare", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                CW_USEDEFAULT, CW_USEDEFAULT, 497, 399, nullptr, menu, instance, nullptr);
  if (!window) return 1;
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const HFONT font = CreateFontA(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                 "MS Sans Serif");
  for (const MainControl& row : kolvareno::MainWindowControls()) {
    const BareControl bare = BareFor(row);
    HWND control = CreateWindowExA(static_cast<DWORD>(bare.exStyle), bare.className, row.text,
                                   static_cast<DWORD>(WS_CHILD | WS_VISIBLE | bare.style),
                                   row.place.left, row.place.top, row.place.width, row.place.height, window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), instance, nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  // The shell, which the program imports for its tray icon and its starts.
  DragAcceptFiles(window, FALSE);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (IsDialogMessageA(window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
