#include "launch/file_content_reader_win32.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "base/strconv_win32.h"
#include "base/unique_handles_win32.h"

namespace kolvareno {

bool Win32FileContentReader::ReadBlocks(const std::string& fileName, const BlockSink& sink) {
  if (fileName.empty()) return false;
  // A name that cannot be given to the system names no file there.
  const std::optional<std::wstring> name = StrictWideFromUtf8(fileName);
  if (!name) return false;
  // The editor may save again while the file is read, by writing it over or
  // by replacing it: sharing all three ways keeps that save from failing.
  // A folder is not opened without backup semantics, so it fails here.
  HANDLE opened = CreateFileW(name->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  const UniqueKernelHandle file(opened);
  std::vector<char> block(kBlockSize);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), block.data(), static_cast<DWORD>(block.size()), &got, nullptr)) return false;
    if (got == 0) return true;
    sink(block.data(), got);
  }
}

bool Win32FileContentReader::Exists(const std::string& fileName) {
  if (fileName.empty()) return false;
  const std::optional<std::wstring> name = StrictWideFromUtf8(fileName);
  if (!name) return false;
  const DWORD attributes = GetFileAttributesW(name->c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace kolvareno
