// The image list of the four state pictures at one size, from the
// program's icon resources, which hold each at the sizes Windows asks for.
#pragma once

#include <windows.h>

#include "base/unique_handles_win32.h"

namespace kolvareno {

// Loads state pictures 0 to 3 in their order. A picture missing from the
// module (a test program has none) leaves the list shorter; the list itself
// is empty only when the system cannot make one.
// `size` is the pictures' width and height in pixels.
UniqueHimagelist LoadStateImages(HINSTANCE module, int size = 16);

// State picture `index` (0 to 3) at `size` pixels; null when the module
// has none.
UniqueHicon LoadStateIcon(HINSTANCE module, int index, int size);

}  // namespace kolvareno
