#include "ui/widgets/field_colours_win32.h"

#include "base/unique_handles_win32.h"

namespace kolvareno {

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

HBRUSH RedBrush() {
  static UniqueHbrush brush(CreateSolidBrush(kRed));
  return brush.Get();
}

}  // namespace

HBRUSH PaintFieldColour(HDC dc, FieldColour colour) {
  switch (colour) {
    case FieldColour::Red:
      SetBkColor(dc, kRed);
      return RedBrush();
    case FieldColour::BtnFace:
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return GetSysColorBrush(COLOR_BTNFACE);
    case FieldColour::Normal:
    default:
      // Read-only edits would otherwise be drawn grey; a field that should
      // look normal keeps the window colour whatever its read-only state.
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return GetSysColorBrush(COLOR_WINDOW);
  }
}

}  // namespace kolvareno
