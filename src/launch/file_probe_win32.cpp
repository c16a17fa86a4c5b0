#include "launch/file_probe_win32.h"

#include "base/date_time_win32.h"
#include "launch/file_date.h"

#include <windows.h>

namespace kolvareno {

namespace {

TDateTime LocalFileDate(const FILETIME& lastWrite) {
  // FileTimeToLocalFileTime applies the offset in force now, not the one of
  // the moment the file was written: the job compares dates read this way
  // with each other, and they must agree across a change to summer time.
  FILETIME local;
  SYSTEMTIME parts;
  if (!FileTimeToLocalFileTime(&lastWrite, &local)) return 0;
  if (!FileTimeToSystemTime(&local, &parts)) return 0;
  return FileDateFromLocalTime(PartsFromSystemTime(parts));
}

}  // namespace

FileState Win32FileProbe::ReadFileState(const std::string& fileName) {
  FileState state;
  if (fileName.empty()) return state;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(fileName.c_str(), GetFileExInfoStandard, &data)) return state;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return state;
  state.stamp.exists = true;
  state.stamp.writeTime = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                          data.ftLastWriteTime.dwLowDateTime;
  state.stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  state.date = LocalFileDate(data.ftLastWriteTime);
  return state;
}

bool Win32FileProbe::IsDirectory(const std::string& name) {
  if (name.empty()) return false;
  const DWORD attributes = GetFileAttributesA(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace kolvareno
