// The file work of the test peers. A peer shares its files with the program
// under test and with other peers: an editor saves a file that Kolvareno
// reads, several runs of the runner append to one log. So each open says
// what others may do with the file meanwhile, and how long it waits out
// another process that holds the file in a way that shuts it out; each peer
// keeps its own manners, which the tests rely on.
#pragma once

#include <windows.h>

#include <cctype>
#include <string>
#include <vector>

#include "base/strconv_win32.h"

namespace peers {

// How a peer opens a file that other processes may hold too.
struct Sharing {
  DWORD share;       // FILE_SHARE_* flags: what others may do while this peer holds the file
  DWORD patienceMs;  // how long a sharing violation is waited out, in steps of 10 ms; 0: not at all
};

// As the C library's fopen opens a file: others may read and write it, and
// one that shuts this peer out is not waited for.
inline constexpr Sharing kAtOnce{FILE_SHARE_READ | FILE_SHARE_WRITE, 0};

// ASCII letters in lower case, for options and commands that ignore case.
inline std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Called after an open or a move failed: sleeps one step and gives true
// while the failure is a sharing violation (or, where `orDenied`, an access
// denial, which is how a replace of a held file fails) and `waitedMs` has
// not reached `patienceMs`. GetLastError stays the failure's.
inline bool StillBusy(DWORD& waitedMs, DWORD patienceMs, bool orDenied = false) {
  constexpr DWORD kStepMs = 10;
  const DWORD error = GetLastError();
  if (waitedMs >= patienceMs) return false;
  if (error != ERROR_SHARING_VIOLATION && !(orDenied && error == ERROR_ACCESS_DENIED)) return false;
  Sleep(kStepMs);
  waitedMs += kStepMs;
  SetLastError(error);
  return true;
}

// CreateFileW on the UTF-8 `path` with `sharing`, tried again while another process holds the
// file; INVALID_HANDLE_VALUE with GetLastError set when it stays shut.
inline HANDLE OpenPatiently(const std::string& path, DWORD access, DWORD disposition, const Sharing& sharing) {
  DWORD waited = 0;
  for (;;) {
    const HANDLE file = CreateFileW(kolvareno::WideFromUtf8(path).c_str(), access, sharing.share, nullptr, disposition,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || !StillBusy(waited, sharing.patienceMs)) return file;
  }
}

// Reads the whole of an existing file into `bytes`; false when it cannot be
// opened.
inline bool ReadWhole(const std::string& path, std::string& bytes, const Sharing& sharing) {
  const HANDLE file = OpenPatiently(path, GENERIC_READ, OPEN_EXISTING, sharing);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes.clear();
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return true;
}

enum class WriteMode {
  Replace,  // created or truncated, as an editor saves
  Append,   // created when missing, else added at the end, as to a log
};

// Writes `bytes` to `path` in one go. Returns 0, or the Windows error of the
// open or the write.
inline DWORD WriteWhole(const std::string& path, const std::string& bytes, WriteMode mode, const Sharing& sharing) {
  const HANDLE file = mode == WriteMode::Append ? OpenPatiently(path, FILE_APPEND_DATA, OPEN_ALWAYS, sharing)
                                                : OpenPatiently(path, GENERIC_WRITE, CREATE_ALWAYS, sharing);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  DWORD written = 0;
  const BOOL wrote = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  const DWORD error = wrote ? 0 : GetLastError();
  CloseHandle(file);
  return error;
}

// The lines of a text with LF or CR/LF endings, without their endings; a
// last line break ends the last line rather than starting an empty one.
inline std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string::size_type begin = 0;
  while (begin < bytes.size()) {
    std::string::size_type end = bytes.find('\n', begin);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    begin = end + 1;
  }
  return lines;
}

}  // namespace peers
