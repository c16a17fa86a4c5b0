// Fonts made from a size in points, for the screen's pixels per inch.
#pragma once

#include <windows.h>

#include "base/unique_handles_win32.h"

namespace kolvareno {

// A font of `face` at `points` (pitchAndFamily as CreateFont takes it);
// null when the system makes none, and the control keeps its own then.
UniqueHfont CreatePointFont(int points, const wchar_t* face, DWORD pitchAndFamily, bool underlined = false);

// The windows' text font: the platform's 8-point sans-serif dialog font.
UniqueHfont CreateDialogFont();

}  // namespace kolvareno
