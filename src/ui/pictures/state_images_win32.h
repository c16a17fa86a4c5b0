// The image list of the four 16 x 16 state pictures, from the program's
// icon resources.
#pragma once

#include <windows.h>

#include "base/unique_handles_win32.h"

namespace kolvareno {

// Loads state pictures 0 to 3 in their order. A picture missing from the
// module (a test program has none) leaves the list shorter; the list itself
// is empty only when the system cannot make one.
UniqueHimagelist LoadStateImages(HINSTANCE module);

}  // namespace kolvareno
