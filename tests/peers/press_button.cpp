// Presses a button of another program's window, as a click would: for the
// sample run, where nobody sits at the virtual display.
//
//   press_button.exe WINDOWCLASS BUTTONCAPTION [SECONDS]
//
// Waits up to SECONDS (default 10) for a top-level window of that class with
// a button of that caption ("&Aktualisieren"), then posts the button's click
// notification to the window. Exit status 0 when the click was posted, 1
// when no such window or button came.
#include <windows.h>

#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 3) return 2;
  const DWORD waitMs = (__argc > 3 ? std::strtoul(__argv[3], nullptr, 10) : 10) * 1000;
  const ULONGLONG deadline = GetTickCount64() + waitMs;
  for (;;) {
    HWND window = FindWindowA(__argv[1], nullptr);
    HWND button = window ? FindWindowExA(window, nullptr, "Button", __argv[2]) : nullptr;
    if (button) {
      const WPARAM click = MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED);
      return PostMessageA(window, WM_COMMAND, click, reinterpret_cast<LPARAM>(button)) ? 0 : 1;
    }
    if (GetTickCount64() >= deadline) return 1;
    Sleep(100);
  }
}
