/*
 * Turns design sizes into sizes for the actual screen; without a usable screen resolution it falls
 * back to 96, which leaves design lengths unscaled.
 */
#include "ui/widgets/display_scale_win32.h"

namespace kolvareno {

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  if (!screen) return 96;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

SIZE ScaledOuterSize(int designWidth, int designHeight, DisplayScale scale, const WindowFrame& frame) {
  // Only the client area is scaled, and the frame is added around the result: 400 by 300 at 144
  // dpi gives a 600 by 450 client.
  RECT rect{0, 0, scale(designWidth), scale(designHeight)};
  AdjustWindowRectEx(&rect, frame.style, frame.hasMenu ? TRUE : FALSE, frame.exStyle);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

void SetLeastTrackSize(LPARAM minMaxInfo, SIZE least) {
  auto* info = reinterpret_cast<MINMAXINFO*>(minMaxInfo);
  info->ptMinTrackSize.x = least.cx;
  info->ptMinTrackSize.y = least.cy;
}

}  // namespace kolvareno
