#include "launch/backup_store_win32.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdint>
#include <vector>

#include "base/unique_handles_win32.h"
#include "launch/backup_names.h"

namespace kolvareno {
namespace {

std::string LocalAppData() {
  char value[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA("LOCALAPPDATA", value, MAX_PATH);
  if (length > 0 && length < MAX_PATH) return std::string(value, length);
  if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, value))) return value;
  return std::string();
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Creates each folder of `folder` (ending in a backslash) that is missing;
// whether the last one is there then.
bool MakeFolders(const std::string& folder) {
  for (std::string::size_type at = folder.find('\\', 1); at != std::string::npos; at = folder.find('\\', at + 1)) {
    const std::string part = folder.substr(0, at);
    // A drive or a share's server is nothing to create.
    if (part.back() != ':' && part.back() != '\\') CreateDirectoryA(part.c_str(), nullptr);
  }
  return IsFolder(folder);
}

bool WriteAll(HANDLE file, const char* bytes, std::size_t count) {
  while (count > 0) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(count > 0x10000000 ? 0x10000000 : count);
    if (!WriteFile(file, bytes, chunk, &written, nullptr) || written == 0) return false;
    bytes += written;
    count -= written;
  }
  return true;
}

// The files in `folder` (ending in a backslash) with their last-write
// times, for BackupsToDelete; empty when the folder cannot be listed.
std::vector<BackupEntry> FilesIn(const std::string& folder) {
  std::vector<BackupEntry> entries;
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::uint64_t written =
        (static_cast<std::uint64_t>(entry.ftLastWriteTime.dwHighDateTime) << 32) | entry.ftLastWriteTime.dwLowDateTime;
    entries.push_back({entry.cFileName, written});
  } while (FindNextFileA(search, &entry));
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
    HANDLE created = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created != INVALID_HANDLE_VALUE) {
      copy.Reset(created);
    } else if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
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
    DeleteFileA(path.c_str());
    return {"", read ? path + " kann nicht geschrieben werden" : fileName + " kann nicht gelesen werden"};
  }

  for (const std::string& old : BackupsToDelete(FilesIn(folder), name)) DeleteFileA((folder + old).c_str());
  return {path, ""};
}

}  // namespace kolvareno
