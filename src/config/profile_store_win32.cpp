#include "config/profile_store_win32.h"

#include <windows.h>

namespace kolvareno {

namespace {

// One value is read into a buffer of this many characters, its terminating
// zero included; a longer value is cut to fit.
constexpr DWORD kValueBufferSize = 2048;

}  // namespace

std::string Win32ProfileStore::ReadString(const std::string& path, const std::string& section,
                                          const std::string& key, const std::string& defaultValue) {
  char buffer[kValueBufferSize];
  const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(),
                                                buffer, kValueBufferSize, path.c_str());
  return std::string(buffer, length);
}

bool Win32ProfileStore::WriteString(const std::string& path, const std::string& section,
                                    const std::string& key, const std::string& value) {
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != FALSE;
}

bool Win32ProfileStore::Flush(const std::string& path) {
  // All three names null asks the platform to write out its cached copy.
  // That call reports FALSE even when it did its work, so its result tells
  // nothing; a file that could not be written has already failed a write.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
  return true;
}

bool Win32ProfileStore::FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace kolvareno
