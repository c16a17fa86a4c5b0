#include "launch/backup_store_win32.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/file_writes_win32.h"
#include "base/strconv_win32.h"
#include "base/unique_handles_win32.h"
#include "launch/backup_names.h"

namespace kolvareno {
namespace {

// The local application data folder; empty when it is unknown, and when the
// variable's name for it holds an unpaired surrogate: the copies go neither
// into a folder of another name nor elsewhere than the variable says.
std::string LocalAppData() {
  const wchar_t* const variable = L"LOCALAPPDATA";
  const DWORD size = GetEnvironmentVariableW(variable, nullptr, 0);
  if (size > 1) {
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(variable, &value[0], size);
    if (length > 0 && length < size) return StrictUtf8FromWide(std::wstring_view(value.data(), length)).value_or("");
  }
  wchar_t platform[MAX_PATH];
  if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, platform)))
    return StrictUtf8FromWide(platform).value_or("");
  return std::string();
}

DWORD Attributes(const std::string& path) {
  const std::optional<std::wstring> wide = StrictWideFromUtf8(path);
  return wide ? GetFileAttributesW(wide->c_str()) : INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void Delete(const std::string& path) {
  if (const std::optional<std::wstring> wide = StrictWideFromUtf8(path)) DeleteFileW(wide->c_str());
}

// Creates each folder of `folder` (ending in a backslash) that is missing;
// whether the last one is there then.
bool MakeFolders(const std::string& folder) {
  const std::optional<std::wstring> wide = StrictWideFromUtf8(folder);
  if (!wide) return false;
  for (std::wstring::size_type at = wide->find(L'\\', 1); at != std::wstring::npos; at = wide->find(L'\\', at + 1)) {
    const std::wstring part = wide->substr(0, at);
    // A drive or a share's server is nothing to create.
    if (part.back() != L':' && part.back() != L'\\') CreateDirectoryW(part.c_str(), nullptr);
  }
  return IsFolder(folder);
}

// The files in `folder` (ending in a backslash) with their last-write
// times, for BackupsToDelete; empty when the folder cannot be listed.
std::vector<BackupEntry> FilesIn(const std::string& folder) {
  std::vector<BackupEntry> entries;
  const std::optional<std::wstring> pattern = StrictWideFromUtf8(folder + "*");
  if (!pattern) return entries;
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(pattern->c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // A name with an unpaired surrogate is no copy of ours, and the core
    // could not name it back to delete it.
    std::optional<std::string> name = StrictUtf8FromWide(entry.cFileName);
    if (!name) continue;
    const std::uint64_t written =
        (static_cast<std::uint64_t>(entry.ftLastWriteTime.dwHighDateTime) << 32) | entry.ftLastWriteTime.dwLowDateTime;
    entries.push_back({std::move(*name), written});
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return entries;
}

}  // namespace

BackupOutcome Win32BackupStore::Keep(const std::string& fileName, const DateTimeParts& time) {
  const std::string appData = LocalAppData();
  if (appData.empty()) return {"", "Ordner für lokale Anwendungsdaten unbekannt"};
  const std::string folder = BackupFolder(appData);
  if (!MakeFolders(folder)) return {"", "Ordner " + folder + " kann nicht angelegt werden"};

  // A new file only: an earlier copy of the same second keeps its bytes.
  std::string name, path;
  UniqueKernelHandle copy;
  for (int attempt = 1; attempt <= kBackupNameAttempts && !copy; ++attempt) {
    name = BackupName(time, fileName, attempt);
    path = folder + name;
    const std::optional<std::wstring> wide = StrictWideFromUtf8(path);
    if (!wide) return {"", path + " kann nicht geschrieben werden"};
    HANDLE created = CreateFileW(wide->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created != INVALID_HANDLE_VALUE) {
      copy.Reset(created);
    } else if (Attributes(path) == INVALID_FILE_ATTRIBUTES) {
      // Not taken, yet not writable: another name would fare no better.
      return {"", path + " kann nicht geschrieben werden"};
    }
  }
  if (!copy) return {"", "kein freier Name in " + folder};

  bool written = true;
  const bool read = contents_.ReadBlocks(fileName, [&](const char* bytes, std::size_t count) {
    if (written) written = WriteAll(copy.Get(), bytes, count);
  });
  HANDLE done = copy.Release();
  written = CloseHandle(done) != FALSE && written;
  if (!read || !written) {
    Delete(path);
    return {"", read ? path + " kann nicht geschrieben werden" : fileName + " kann nicht gelesen werden"};
  }

  for (const std::string& old : BackupsToDelete(FilesIn(folder), name)) Delete(folder + old);
  return {path, ""};
}

}  // namespace kolvareno
