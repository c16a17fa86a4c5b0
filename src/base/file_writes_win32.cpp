#include "base/file_writes_win32.h"

namespace kolvareno {

bool WriteAll(HANDLE file, const char* bytes, std::size_t count) {
  while (count > 0) {
    DWORD written = 0;
    // One WriteFile takes a DWORD's count; pieces of 256 MB stay well below.
    const DWORD chunk = static_cast<DWORD>(count > 0x10000000 ? 0x10000000 : count);
    if (!WriteFile(file, bytes, chunk, &written, nullptr) || written == 0) return false;
    bytes += written;
    count -= written;
  }
  return true;
}

}  // namespace kolvareno
