/*
 * Makes a font of a given point size at the screen's vertical resolution, taking 96 pixels per
 * inch when there is no screen context.
 */
#include "ui/point_font_win32.h"

namespace kolvareno {

UniqueHfont CreatePointFont(int points, const char* face, DWORD pitchAndFamily, bool underlined) {
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  // Negative asks for character height, not cell height: 9 points at 96 give -12.
  return UniqueHfont(CreateFontA(-MulDiv(points, pixelsPerInch, 72), 0, 0, 0, FW_NORMAL, FALSE,
                                 underlined ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, face));
}

}  // namespace kolvareno
