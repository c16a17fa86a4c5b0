#include "config/profile_store_win32.h"

#include <windows.h>

#include <optional>
#include <string>

#include "base/platform_error.h"
#include "base/file_writes_win32.h"
#include "base/strconv_win32.h"
#include "base/unique_handles_win32.h"

namespace kolvareno {

namespace {

// One value is read into a buffer of this many UTF-16 units, its
// terminating zero included; a longer value is cut to fit.
constexpr DWORD kValueBufferSize = 2048;

// The UTF-16 byte-order marks: little-endian (Notepad's "Unicode"), which
// the profile functions keep when they write, and big-endian. A file with
// either holds every letter already; read as ANSI bytes and rewritten, it
// would be garbled.
constexpr char kUtf16LeMark[] = "\xFF\xFE";
constexpr char kUtf16BeMark[] = "\xFE\xFF";

bool IsUtf16(const std::string& bytes) {
  return bytes.compare(0, 2, kUtf16LeMark) == 0 || bytes.compare(0, 2, kUtf16BeMark) == 0;
}

// Whether the system's ANSI code page holds every letter of `text`, so that
// the profile functions keep it in an ANSI file as it is.
bool AnsiHolds(const std::string& text) { return CodePageFromUtf8(text, CP_ACP).has_value(); }

// The whole file; nullopt when it cannot be read.
std::optional<std::string> ReadAll(HANDLE file) {
  std::string bytes;
  char block[4096];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, block, sizeof block, &got, nullptr)) return std::nullopt;
    if (got == 0) return bytes;
    bytes.append(block, got);
  }
}

// `text` as the bytes of a UTF-16LE file with its mark. Windows runs
// little-endian only, so the units' bytes are in the file's order already.
std::string Utf16LeFile(const std::wstring& text) {
  std::string bytes(kUtf16LeMark, 2);
  bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  return bytes;
}

// Writes `bytes` into a new file beside `path` and moves it over `path`, so
// that a failure half-way leaves the old file as it was.
bool PutInPlace(const std::wstring& path, const std::string& bytes) {
  const std::wstring::size_type slash = path.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash + 1);
  wchar_t temporary[MAX_PATH];
  if (!GetTempFileNameW(folder.c_str(), L"kv", 0, temporary)) return false;
  bool written = false;
  {
    const HANDLE opened =
        CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened != INVALID_HANDLE_VALUE) {
      const UniqueKernelHandle file(opened);
      // On disk before it takes the settings' place: a crash must not leave
      // an empty settings file.
      written = WriteAll(file.Get(), bytes.data(), bytes.size()) && FlushFileBuffers(file.Get());
    }
  }
  if (written && MoveFileExW(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileW(temporary);
  return false;
}

// Makes sure the file at `path` is one the profile functions write as
// UTF-16, so that a letter the ANSI code page lacks is kept and not turned
// into a look-alike or "?": an ANSI file is rewritten as UTF-16LE with its
// mark, every line as the platform reads it in the ANSI code page; a
// missing file is created as the mark alone. False when that cannot be done.
bool MakeUtf16File(const std::wstring& path) {
  // Writes the platform may still hold in its cache of the file must be in
  // the bytes read here, or the rewrite would lose them.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
  std::optional<std::string> bytes;
  {
    const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
      if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
      const HANDLE created =
          CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (created == INVALID_HANDLE_VALUE) return false;
      const UniqueKernelHandle file(created);
      return WriteAll(file.Get(), kUtf16LeMark, 2);
    }
    const UniqueKernelHandle file(opened);
    bytes = ReadAll(file.Get());
  }
  if (!bytes) return false;
  if (IsUtf16(*bytes)) return true;
  std::string text;
  try {
    text = Utf8FromCodePage(*bytes, CP_ACP);
  } catch (const PlatformError&) {
    return false;
  }
  return PutInPlace(path, Utf16LeFile(WideFromUtf8(text)));
}

}  // namespace

std::string Win32ProfileStore::ReadString(const std::string& path, const std::string& section,
                                          const std::string& key, const std::string& defaultValue) {
  // A name that cannot be given to the system names no file or key there.
  const std::optional<std::wstring> widePath = StrictWideFromUtf8(path);
  const std::optional<std::wstring> wideSection = StrictWideFromUtf8(section);
  const std::optional<std::wstring> wideKey = StrictWideFromUtf8(key);
  if (!widePath || !wideSection || !wideKey) return defaultValue;
  wchar_t buffer[kValueBufferSize];
  DWORD length = GetPrivateProfileStringW(wideSection->c_str(), wideKey->c_str(), WideFromUtf8(defaultValue).c_str(),
                                          buffer, kValueBufferSize, widePath->c_str());
  // A value cut to fit may end in the first half of a surrogate pair.
  if (length == kValueBufferSize - 1 && IS_HIGH_SURROGATE(buffer[length - 1])) --length;
  return Utf8FromWide(std::wstring_view(buffer, length));
}

bool Win32ProfileStore::WriteString(const std::string& path, const std::string& section,
                                    const std::string& key, const std::string& value) {
  const std::optional<std::wstring> widePath = StrictWideFromUtf8(path);
  const std::optional<std::wstring> wideSection = StrictWideFromUtf8(section);
  const std::optional<std::wstring> wideKey = StrictWideFromUtf8(key);
  const std::optional<std::wstring> wideValue = StrictWideFromUtf8(value);
  if (!widePath || !wideSection || !wideKey || !wideValue) return false;
  // An ANSI file stays ANSI, byte for byte, as long as it can hold what is
  // written; the first-run file, all ASCII, is one. A file that is UTF-16
  // already stays UTF-16 through the profile functions.
  if (!(AnsiHolds(section) && AnsiHolds(key) && AnsiHolds(value)) && !MakeUtf16File(*widePath)) return false;
  return WritePrivateProfileStringW(wideSection->c_str(), wideKey->c_str(), wideValue->c_str(), widePath->c_str()) !=
         FALSE;
}

bool Win32ProfileStore::Flush(const std::string& path) {
  const std::optional<std::wstring> widePath = StrictWideFromUtf8(path);
  if (!widePath) return false;
  // All three names null asks the platform to write out its cached copy.
  // That call reports FALSE even when it did its work, so its result tells
  // nothing; a file that could not be written has already failed a write.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, widePath->c_str());
  return true;
}

bool Win32ProfileStore::FileExists(const std::string& path) {
  const std::optional<std::wstring> widePath = StrictWideFromUtf8(path);
  if (!widePath) return false;
  const DWORD attributes = GetFileAttributesW(widePath->c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace kolvareno
