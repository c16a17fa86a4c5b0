// Writing a whole buffer to an open file, in the pieces the system takes.
#pragma once

#include <windows.h>

#include <cstddef>

namespace kolvareno {

// Writes all `count` bytes at the file's position; false when a write fails
// or writes nothing (a full disk), with GetLastError the system's reason.
bool WriteAll(HANDLE file, const char* bytes, std::size_t count);

}  // namespace kolvareno
