// The floor the benchmarks compare the program with: a Win32 program that
// registers one class, shows one window and runs one message loop, nothing
// else. Started the same way, it tells what Wine and the system cost before
// the program's own work begins.
//
//   minimal_window.exe                    the start-up floor
//   minimal_window.exe INTERVAL_MS FILE   the watch floor: besides, a timer
//                                         that reads the file's attributes
//                                         once a tick, the least a watch of
//                                         that file can ask of the system
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

std::string watchedFile;

LRESULT CALLBACK MinimalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: {
      WIN32_FILE_ATTRIBUTE_DATA data;
      GetFileAttributesExA(watchedFile.c_str(), GetFileExInfoStandard, &data);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandTail, int) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &MinimalProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = "KvMinimalWindow";
  if (!RegisterClassExA(&wc)) return 1;
  HWND window = CreateWindowExA(0, wc.lpszClassName, "Minimal", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                497, 399, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  char* rest = nullptr;
  const unsigned long interval = std::strtoul(commandTail, &rest, 10);
  while (*rest == ' ') ++rest;
  if (interval > 0 && *rest) {
    watchedFile = rest;
    // The name as one quoted argument, should it hold blanks.
    if (watchedFile.size() >= 2 && watchedFile.front() == '"' && watchedFile.back() == '"')
      watchedFile = watchedFile.substr(1, watchedFile.size() - 2);
    if (!SetTimer(window, 1, interval, nullptr)) return 1;
  }
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
