// Parts of a Windows file name. Backslash, slash and the drive's colon all
// end a folder part, as the system itself reads a name.
#pragma once

#include <string>

namespace kolvareno {

// The name up to and including its last backslash, slash or colon
// ("C:\Tools\ed.exe" gives "C:\Tools\", "C:ed.exe" gives "C:"); empty when
// it has none.
std::string DirectoryPart(const std::string& name);

}  // namespace kolvareno
