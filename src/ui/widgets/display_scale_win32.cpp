#include "ui/widgets/display_scale_win32.h"

namespace kolvareno {

namespace {

// Functions of Windows 10 1607 and later, looked up once: the program
// still starts on Windows 7, where they are missing and the system's scale
// is every monitor's.
struct PerMonitorFunctions {
  DPI_AWARENESS_CONTEXT(WINAPI* threadAwareness)() = nullptr;
  DPI_AWARENESS(WINAPI* awarenessOf)(DPI_AWARENESS_CONTEXT) = nullptr;
  UINT(WINAPI* dpiForWindow)(HWND) = nullptr;
  int(WINAPI* systemMetricsForDpi)(int, UINT) = nullptr;
  BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
};

template <typename F>
void Look(HMODULE module, const char* name, F& function) {
  function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const PerMonitorFunctions& PerMonitor() {
  static const PerMonitorFunctions functions = [] {
    PerMonitorFunctions found;
    if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
      Look(user32, "GetThreadDpiAwarenessContext", found.threadAwareness);
      Look(user32, "GetAwarenessFromDpiAwarenessContext", found.awarenessOf);
      Look(user32, "GetDpiForWindow", found.dpiForWindow);
      Look(user32, "GetSystemMetricsForDpi", found.systemMetricsForDpi);
      Look(user32, "AdjustWindowRectExForDpi", found.adjustWindowRectExForDpi);
    }
    return found;
  }();
  return functions;
}

}  // namespace

int WindowDpi(HWND window) {
  // Only a per-monitor aware thread sees another scale than the screen's;
  // to any other Windows reports what the screen's device context does.
  const PerMonitorFunctions& f = PerMonitor();
  const bool perMonitor = f.threadAwareness && f.awarenessOf &&
                          f.awarenessOf(f.threadAwareness()) == DPI_AWARENESS_PER_MONITOR_AWARE;
  if (perMonitor && f.dpiForWindow && window) {
    const UINT dpi = f.dpiForWindow(window);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return ScreenDpi();
}

int SystemMetricForDpi(int index, int dpi) {
  if (PerMonitor().systemMetricsForDpi && dpi > 0) return PerMonitor().systemMetricsForDpi(index, static_cast<UINT>(dpi));
  return GetSystemMetrics(index);
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  if (!screen) return 96;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

SIZE ScaledOuterSize(int designWidth, int designHeight, DisplayScale scale, const WindowFrame& frame) {
  RECT rect{0, 0, scale(designWidth), scale(designHeight)};
  const BOOL menu = frame.hasMenu ? TRUE : FALSE;
  if (!PerMonitor().adjustWindowRectExForDpi ||
      !PerMonitor().adjustWindowRectExForDpi(&rect, frame.style, menu, frame.exStyle, static_cast<UINT>(scale.dpi)))
    AdjustWindowRectEx(&rect, frame.style, menu, frame.exStyle);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

void SetLeastTrackSize(LPARAM minMaxInfo, SIZE least) {
  auto* info = reinterpret_cast<MINMAXINFO*>(minMaxInfo);
  info->ptMinTrackSize.x = least.cx;
  info->ptMinTrackSize.y = least.cy;
}

}  // namespace kolvareno
