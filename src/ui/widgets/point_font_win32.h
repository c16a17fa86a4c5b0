// Fonts made from a size in points, for a display's pixels per inch.
#pragma once

#include <windows.h>

#include "base/unique_handles_win32.h"

namespace kolvareno {

// What a font is made from, so that a window can make it anew at another
// scale.
struct PointFontRecipe {
  int points = 8;
  const wchar_t* face = L"MS Sans Serif";
  DWORD pitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  bool underlined = false;
};

// The windows' text font: the platform's 8-point sans-serif dialog font.
constexpr PointFontRecipe kDialogFont{};

// The font of `recipe` at `dpi` (0: the screen's); null when the system
// makes none, and the control keeps its own then.
UniqueHfont CreatePointFont(const PointFontRecipe& recipe, int dpi = 0);

// A font of `face` at `points` (pitchAndFamily as CreateFont takes it) at
// the screen's pixels per inch.
UniqueHfont CreatePointFont(int points, const wchar_t* face, DWORD pitchAndFamily, bool underlined = false);

UniqueHfont CreateDialogFont(int dpi = 0);

}  // namespace kolvareno
