// The brushes and text background colours behind FieldColour. One set per
// process: the red brush is made once and shared by every field.
#pragma once

#include <windows.h>

#include "base/widgets.h"

namespace kolvareno {

// Prepares `dc` for the field's background colour and returns the brush the
// field is to be painted with. The brush stays owned by this module.
HBRUSH PaintFieldColour(HDC dc, FieldColour colour);

}  // namespace kolvareno
