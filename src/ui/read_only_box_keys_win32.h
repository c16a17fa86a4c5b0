// Keyboard handling shared by the read-only multi-line boxes (the job log,
// the help text): a multi-line edit keeps Tab for itself, but a read-only box
// has no use for it, so Tab moves on to the next control as in every other
// field.
#pragma once

#include <windows.h>

namespace kolvareno {

// Installs the Tab handling on `edit`; RemoveTabPassing undoes it and must
// run before the control is destroyed.
void PassTabOn(HWND edit);
void RemoveTabPassing(HWND edit);

}  // namespace kolvareno
