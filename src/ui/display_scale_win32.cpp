/*
 * Measures the screen's pixels per inch, with 96 (100 % scale) as the fallback, and works out
 * outer window sizes.
 */
#include "ui/display_scale_win32.h"

namespace kolvareno {

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  if (!screen) return 96;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

SIZE OuterSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool hasMenu) {
  RECT rect{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&rect, style, hasMenu ? TRUE : FALSE, exStyle);
  // Left and top turn negative as the frame is added: with 4-pixel borders a client width of 403
  // spans -4 to 407, so 411.
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace kolvareno
