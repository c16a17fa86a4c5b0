#include "launch/file_probe_win32.h"

#include "base/date_time_win32.h"
#include "launch/file_date.h"

#include <windows.h>

#include <optional>

#include "base/strconv_win32.h"
#include "base/unique_handles_win32.h"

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
  // A name that cannot be given to the system names no file there.
  const std::optional<std::wstring> name = StrictWideFromUtf8(fileName);
  if (!name) return state;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(name->c_str(), GetFileExInfoStandard, &data)) return state;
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
  const std::optional<std::wstring> wide = StrictWideFromUtf8(name);
  if (!wide) return false;
  const DWORD attributes = GetFileAttributesW(wide->c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32FileProbe::IsHeldForWriting(const std::string& fileName) {
  if (fileName.empty()) return false;
  const std::optional<std::wstring> name = StrictWideFromUtf8(fileName);
  if (!name) return false;
  // Sharing deletion too, so that an editor that saves by replacing the file
  // is not stopped by this look; not sharing writing is what makes a
  // writer's hold show. A folder is not opened without backup semantics.
  const HANDLE opened = CreateFileW(name->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened != INVALID_HANDLE_VALUE) {
    // Closed at once: while this handle is open, a writer's open would fail.
    const UniqueKernelHandle closed(opened);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace kolvareno
