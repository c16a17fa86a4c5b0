#include "ui/widgets/point_font_win32.h"

#include "ui/widgets/design_scale.h"
#include "ui/widgets/display_scale_win32.h"

namespace kolvareno {

UniqueHfont CreatePointFont(const PointFontRecipe& recipe, int dpi) {
  return UniqueHfont(CreateFontW(FontHeightForPoints(recipe.points, dpi > 0 ? dpi : ScreenDpi()), 0, 0, 0, FW_NORMAL,
                                 FALSE, recipe.underlined ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, recipe.pitchAndFamily, recipe.face));
}

UniqueHfont CreatePointFont(int points, const wchar_t* face, DWORD pitchAndFamily, bool underlined) {
  return CreatePointFont(PointFontRecipe{points, face, pitchAndFamily, underlined});
}

UniqueHfont CreateDialogFont(int dpi) { return CreatePointFont(kDialogFont, dpi); }

}  // namespace kolvareno
