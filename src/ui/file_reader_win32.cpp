#include "ui/file_reader_win32.h"

#include <windows.h>

#include <algorithm>

#include "base/platform_error.h"
#include "base/unique_handles_win32.h"

namespace kolvareno {

namespace {

[[noreturn]] void Unreadable(const std::string& path) {
  throw PlatformError(path + " kann nicht gelesen werden");
}

}  // namespace

std::optional<std::string> Win32FileReader::ReadWholeFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;

  // Others may go on writing the file; it is read as it stands.
  HANDLE opened = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (opened == INVALID_HANDLE_VALUE) Unreadable(path);
  const UniqueKernelHandle owner(opened);
  HANDLE file = owner.Get();
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) Unreadable(path);
  // Help texts are small; a size that does not fit in memory is no help text.
  if (static_cast<unsigned long long>(size.QuadPart) > 0x7FFFFFFFull) Unreadable(path);

  std::string bytes;
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t got = 0;
  while (got < bytes.size()) {
    DWORD chunk = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, 1u << 20));
    if (!ReadFile(file, &bytes[got], wanted, &chunk, nullptr)) Unreadable(path);
    if (chunk == 0) break;  // the file became shorter meanwhile
    got += chunk;
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace kolvareno
