#include "ui/widgets/point_font_win32.h"

#include "ui/widgets/display_scale_win32.h"

namespace kolvareno {

UniqueHfont CreatePointFont(int points, const wchar_t* face, DWORD pitchAndFamily, bool underlined) {
  return UniqueHfont(CreateFontW(-MulDiv(points, ScreenDpi(), 72), 0, 0, 0, FW_NORMAL, FALSE,
                                 underlined ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, face));
}

UniqueHfont CreateDialogFont() { return CreatePointFont(8, L"MS Sans Serif", DEFAULT_PITCH | FF_SWISS); }

}  // namespace kolvareno
