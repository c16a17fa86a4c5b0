/*
 * Starts a program as a child process in a temporary folder of its own and drives it from outside
 * through window handles and messages. ProgramRun ties the parts together: ScratchFolder holds the
 * copied program, ChildProcess runs it inside a job, and the window functions find, read and press
 * what it shows. Searches by process go through ForEachWindowOf, and waits for a state repeat a
 * look through Within. A run must be started before its windows are asked for; MainWindow then
 * remembers its handle until the next start.
 */
#include "wine/harness/rig.h"

#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string_view>
#include <utility>

#include "base/strconv_win32.h"

namespace kolvareno::rig {

namespace {

// An empty path stays empty, so that a folder that could not be made does not turn into "\", the
// root of the current drive.
std::string WithBackslash(std::string path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

DWORD OwnerOf(HWND window) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  return owner;
}

// The buffer starts zeroed, so a null or destroyed window gives an empty name, which matches no
// class looked for.
std::string ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, static_cast<int>(sizeof name / sizeof name[0]));
  return Utf8FromWide(name);
}

// EnumWindows and EnumChildWindows hand their callback one LPARAM; it carries
// the visitor.
BOOL CALLBACK VisitWindow(HWND window, LPARAM param) {
  // The cast is right only if the caller passed the address of exactly a
  // std::function<bool(HWND)>; a bare lambda's address would not do. The object may live on the
  // caller's stack, because the enumeration ends before the call returns.
  return (*reinterpret_cast<const std::function<bool(HWND)>*>(param))(window) ? TRUE : FALSE;
}

// Gives the first match in the order of the enumeration, or null. Without `visibleOnly` a hidden
// window matches as well.
HWND FindWindowOf(DWORD processId, const std::string& className, const std::optional<std::string>& caption,
                  bool visibleOnly = false) {
  HWND found = nullptr;
  ForEachWindowOf(processId, [&](HWND window) {
    if (ClassOf(window) != className) return true;
    // Compared after the class, because reading a caption sends messages to the window and can
    // wait for its thread, while the class name is had without its help.
    if (caption.has_value() && WindowText(window) != *caption) return true;
    if (visibleOnly && !IsWindowVisible(window)) return true;
    found = window;
    return false;
  });
  return found;
}

// Whether `window` is `control` or inside it.
bool Inside(HWND control, HWND window) { return window && (window == control || IsChild(control, window)); }

// The name of "NAME=value"; the system's own entries of drives' current
// folders start with '=', which belongs to their name.
std::wstring_view VariableName(std::wstring_view entry) { return entry.substr(0, entry.find(L'=', 1)); }

// Names compared as the system sorts an environment: without regard to
// case, in the order of the UTF-16 units, whatever the locale.
int CompareNames(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) -
         CSTR_EQUAL;
}

// This process's environment with `more` (UTF-8) set besides, as
// CreateProcessW takes it with CREATE_UNICODE_ENVIRONMENT: "NAME=value"
// entries sorted by name without regard to case, each ended by a zero, and
// a zero after the last.
std::vector<wchar_t> EnvironmentBlock(const Environment& more) {
  // Converted first, so that the inherited entries can be checked against the new names below.
  std::vector<std::wstring> added;
  for (const auto& variable : more) added.push_back(WideFromUtf8(variable.first + "=" + variable.second));
  std::vector<std::wstring> entries;
  if (wchar_t* inherited = GetEnvironmentStringsW()) {
    // Each entry ends with a zero and an empty one ends the block, so the step is the entry's
    // length plus one.
    for (const wchar_t* at = inherited; *at; at += std::wcslen(at) + 1) {
      const std::wstring_view name = VariableName(at);
      // An inherited variable that is set anew is left out, whatever its case: with "Path=a"
      // inherited and "PATH=b" added, only "PATH=b" remains.
      const bool replaced = std::any_of(added.begin(), added.end(), [&](const std::wstring& variable) {
        return CompareNames(VariableName(variable), name) == 0;
      });
      if (!replaced) entries.emplace_back(at);
    }
    FreeEnvironmentStringsW(inherited);
  }
  entries.insert(entries.end(), added.begin(), added.end());
  std::sort(entries.begin(), entries.end(), [](const std::wstring& a, const std::wstring& b) {
    return CompareNames(VariableName(a), VariableName(b)) < 0;
  });
  std::vector<wchar_t> block;
  for (const std::wstring& entry : entries) {
    block.insert(block.end(), entry.begin(), entry.end());
    block.push_back(L'\0');
  }
  block.push_back(L'\0');
  return block;
}

}  // namespace

DWORD WaitStretch() {
  // The variable is read once, at the first call; changing it later in the same process has no
  // effect.
  static const DWORD stretch = [] {
    wchar_t value[16] = {};
    constexpr DWORD kUnits = sizeof value / sizeof value[0];
    const DWORD length = GetEnvironmentVariableW(L"KV_WAIT_STRETCH", value, kUnits);
    // A length of zero means unset or empty. When the buffer is too small the call returns the
    // size it needs, so kUnits or more means that `value` holds nothing usable.
    if (length == 0 || length >= kUnits) return DWORD{1};
    wchar_t* end = nullptr;
    const unsigned long parsed = std::wcstoul(value, &end, 10);
    // The whole value must be a number from 1 to 20: "3" gives 3, while "3x", "0" and "21" all
    // give 1, which leaves the timeouts as they are.
    return *end == L'\0' && parsed >= 1 && parsed <= 20 ? static_cast<DWORD>(parsed) : DWORD{1};
  }();
  return stretch;
}

// With a stretch of 4, 5000 ms become 20000. The product is formed in 64 bits, and one that
// reaches INFINITE is cut to one less, so that a limited wait cannot turn into an endless one.
DWORD Stretched(DWORD timeoutMs) {
  if (timeoutMs == INFINITE) return INFINITE;
  const ULONGLONG stretched = static_cast<ULONGLONG>(timeoutMs) * WaitStretch();
  return stretched < INFINITE ? static_cast<DWORD>(stretched) : INFINITE - 1;
}

std::string ExeDirectory() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::string full = Utf8FromWide(std::wstring_view(path, length));
  // Keeps the last backslash, so a file name can be appended directly: "C:\t\run.exe" gives
  // "C:\t\".
  return full.substr(0, full.find_last_of('\\') + 1);
}

// A file opened by its UTF-8 name; null, as for a missing file, when the
// name does not convert.
FILE* OpenByName(const std::string& path, const wchar_t* mode) {
  const std::optional<std::wstring> wide = StrictWideFromUtf8(path);
  return wide ? _wfopen(wide->c_str(), mode) : nullptr;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  FILE* in = OpenByName(path, L"rb");
  // A file that cannot be opened gives nullopt, an empty one an empty string; callers can tell the
  // two apart.
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, got);
  std::fclose(in);
  return bytes;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  FILE* out = OpenByName(path, L"wb");
  if (!out) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // too, because buffered bytes may reach the disk only then.
  return std::fclose(out) == 0 && ok;
}

// Makes one image of `size` by `size` pixels for each colour, in the order given, so that an
// image's index is its colour's index.
UniqueHimagelist FlatImages(int size, const std::vector<COLORREF>& colours) {
  UniqueHimagelist images(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, static_cast<int>(colours.size()), 0));
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  for (COLORREF colour : colours) {
    // Made to suit the screen, not `dc`: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with it would have no colours.
    HBITMAP picture = CreateCompatibleBitmap(screen, size, size);
    HGDIOBJ before = SelectObject(dc, picture);
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, size, size};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // The picture has to leave the DC before the image list reads it and before it is deleted; GDI
    // does not delete a bitmap that is still selected.
    SelectObject(dc, before);
    // The mask colour occurs in no picture: every pixel stays opaque.
    ImageList_AddMasked(images.Get(), picture, RGB(1, 2, 3));
    DeleteObject(picture);
  }
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return images;
}

// Puts the byte order mark FF FE first and then each unit's low byte before its high byte: "A"
// becomes FF FE 41 00. A character outside the basic plane is two units and takes four bytes.
std::string Utf16LeFileBytes(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t unit : WideFromUtf8(text)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>((unit >> 8) & 0xFF);
  }
  return bytes;
}

bool SetFileLocalWriteTime(const std::string& path, const DateTimeParts& local) {
  SYSTEMTIME parts = {};
  parts.wYear = static_cast<WORD>(local.year);
  parts.wMonth = static_cast<WORD>(local.month);
  parts.wDay = static_cast<WORD>(local.day);
  parts.wHour = static_cast<WORD>(local.hour);
  parts.wMinute = static_cast<WORD>(local.minute);
  parts.wSecond = static_cast<WORD>(local.second);
  parts.wMilliseconds = static_cast<WORD>(local.millisecond);
  FILETIME localTime, utcTime;
  // LocalFileTimeToFileTime is the exact inverse of the FileTimeToLocalFileTime
  // that the probe uses: both apply the offset in force now.
  if (!SystemTimeToFileTime(&parts, &localTime) || !LocalFileTimeToFileTime(&localTime, &utcTime)) return false;
  const std::optional<std::wstring> name = StrictWideFromUtf8(path);
  if (!name) return false;
  // Asks only for the right to change attributes and shares reading and writing, so that a file
  // open elsewhere can often still be stamped. The backup flag is what lets CreateFileW open a
  // folder too.
  HANDLE file = CreateFileW(name->c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // The two null pointers leave the creation and last access times as they are.
  const bool ok = SetFileTime(file, nullptr, nullptr, &utcTime) != FALSE;
  CloseHandle(file);
  return ok;
}

namespace {

// Deletes by the system's own names, so that a file whose name no UTF-8
// can give back (an unpaired surrogate, which NTFS allows) goes as well.
bool DeleteWideTree(const std::wstring& path) {
  const std::wstring folder = path.empty() || path.back() == L'\\' ? path : path + L'\\';
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = entry.cFileName;
      // Every folder lists itself and its parent; following either would recurse without end or
      // leave the tree.
      if (name == L"." || name == L"..") continue;
      const std::wstring full = folder + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        DeleteWideTree(full);
      } else {
        // DeleteFileW refuses a read-only file, so its attributes are cleared first.
        SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(full.c_str());
      }
    } while (FindNextFileW(search, &entry));
    // The search handle keeps the folder in use and has to be closed before the folder can be
    // removed.
    FindClose(search);
  }
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  // Single failures above are not collected. A file that could not be deleted keeps its folder
  // from being empty, so the removal fails here, and again in each folder above.
  return RemoveDirectoryW(path.c_str()) != FALSE;
}

}  // namespace

bool DeleteTree(const std::string& path) {
  const std::optional<std::wstring> wide = StrictWideFromUtf8(path);
  return wide && DeleteWideTree(*wide);
}

// Lists files only, without subfolders and in byte order of their UTF-8 names, so that results can
// be compared whatever order the file system gives. A missing folder gives an empty list, as an
// empty folder does.
std::vector<std::string> FileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  const std::optional<std::wstring> wide = StrictWideFromUtf8(WithBackslash(folder) + "*");
  if (!wide) return names;
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(wide->c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(Utf8FromWide(entry.cFileName));
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

// --- ScratchFolder ---------------------------------------------------------

ScratchFolder::ScratchFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  const std::string tempFolder = Utf8FromWide(std::wstring_view(temp, length <= MAX_PATH ? length : 0));
  static unsigned counter = 0;
  for (;;) {
    char name[64];
    // The process id separates test processes that run at once, the counter the folders of one
    // process, and the tick count a new run from leftovers under a reused id.
    std::snprintf(name, sizeof name, "kv-test-%lu-%u-%lu", GetCurrentProcessId(), ++counter, GetTickCount());
    const std::string candidate = WithBackslash(tempFolder) + name;
    if (CreateDirectoryW(WideFromUtf8(candidate).c_str(), nullptr)) {
      path_ = WithBackslash(candidate);
      return;
    }
    // Only a name already taken is worth another try, which raises the counter; any other error
    // would come back each time and loop for ever.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return;  // Path() stays empty; tests see it
  }
}

ScratchFolder::~ScratchFolder() {
  // Path() ends with a backslash, which is cut off here because DeleteTree takes the folder's own
  // name.
  if (!path_.empty()) DeleteTree(path_.substr(0, path_.size() - 1));
}

std::string ScratchFolder::CopyFromExeDirectory(const std::string& name, const std::string& asName) {
  const std::string target = File(asName.empty() ? name : asName);
  const std::optional<std::wstring> from = StrictWideFromUtf8(ExeDirectory() + name);
  const std::optional<std::wstring> to = StrictWideFromUtf8(target);
  // An existing target is overwritten. Failure gives an empty string, which ProgramRun keeps as
  // its program path and checks before a start.
  if (!from || !to || !CopyFileW(from->c_str(), to->c_str(), FALSE)) return std::string();
  return target;
}

// --- ChildProcess ----------------------------------------------------------

ChildProcess::~ChildProcess() {
  Terminate();
  Reset();
}

// Takes the handles and leaves `other` empty; otherwise its destructor would end the process that
// has just been handed over.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)),
      job_(std::exchange(other.job_, nullptr)),
      id_(std::exchange(other.id_, 0)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  // Without this check, assigning an object to itself would end its own process. The process held
  // until now is ended before the new one is taken.
  if (this != &other) {
    Terminate();
    Reset();
    process_ = std::exchange(other.process_, nullptr);
    job_ = std::exchange(other.job_, nullptr);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void ChildProcess::Reset() {
  if (process_) CloseHandle(process_);
  // Closing the job ends whatever is still in it (kill on close).
  if (job_) CloseHandle(job_);
  process_ = job_ = nullptr;
  id_ = 0;
}

bool ChildProcess::Start(const std::string& exePath, const std::string& tail, const std::string& directory,
                         const Environment& more) {
  // One object holds one process at a time, so starting again ends the earlier one.
  Terminate();
  Reset();
  // The path is quoted because it may hold spaces; `tail` follows as it stands, and quoting inside
  // it is the caller's task.
  std::string commandLine = "\"" + exePath + "\"";
  if (!tail.empty()) commandLine += " " + tail;
  std::string folder = directory;
  // The program's own folder is the default: "C:\a\b.exe" starts in "C:\a\". A bare file name
  // gives an empty folder, and the child then inherits this process's current one.
  if (folder.empty()) folder = exePath.substr(0, exePath.find_last_of('\\') + 1);

  job_ = CreateJobObjectW(nullptr, nullptr);
  if (job_) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    // The system ends the job's processes when its last handle closes, so the child does not
    // outlive the test process even if no destructor runs.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }

  // A name that does not convert whole would start another program.
  const std::optional<std::wstring> wideExe = StrictWideFromUtf8(exePath);
  // Not const, because CreateProcessW may write into the command line it is given.
  std::optional<std::wstring> wideLine = StrictWideFromUtf8(commandLine);
  const std::optional<std::wstring> wideFolder = StrictWideFromUtf8(folder);
  if (!wideExe || !wideLine || !wideFolder) {
    Reset();
    // No system call has failed at this point, so the error is set by hand; StartSettled prints
    // GetLastError after a failed start.
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return false;
  }
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  std::vector<wchar_t> environment;
  if (!more.empty()) environment = EnvironmentBlock(more);
  if (!CreateProcessW(wideExe->c_str(), &(*wideLine)[0], nullptr, nullptr, FALSE,
                      CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT, environment.empty() ? nullptr : environment.data(),
                      wideFolder->empty() ? nullptr : wideFolder->c_str(), &startup, &info)) {
    Reset();
    return false;
  }
  if (job_ && !AssignProcessToJobObject(job_, info.hProcess)) {
    CloseHandle(job_);
    // The program still runs when it cannot join the job. With `job_` null, Terminate then ends
    // the process alone, without its children.
    job_ = nullptr;
  }
  ResumeThread(info.hThread);
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  id_ = info.dwProcessId;
  return true;
}

bool ChildProcess::Running() const {
  // Asks the handle, not the exit code: a program may end with 259, the very value that
  // GetExitCodeProcess gives for one still running.
  return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

// nullopt stands for not started, still running at the end of the time, or no code to be had. A
// timeout of 0 only looks, as it stays 0 when stretched.
std::optional<DWORD> ChildProcess::WaitForExit(DWORD timeoutMs) const {
  if (!process_ || WaitForSingleObject(process_, Stretched(timeoutMs)) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  if (!GetExitCodeProcess(process_, &code)) return std::nullopt;
  return code;
}

void ChildProcess::Terminate() {
  // Ends the program together with the processes it started, if they are in the job. The handles
  // stay open, so the exit code can still be read until Reset.
  if (job_) TerminateJobObject(job_, 1);
  if (Running()) {
    TerminateProcess(process_, 1);
    // Termination is only begun by the calls above; the files the process holds are released when
    // it has really ended.
    WaitForSingleObject(process_, kDefaultTimeoutMs);
  }
}

// --- Windows of other processes --------------------------------------------

HWND WaitForWindow(DWORD processId, const std::string& className, const std::optional<std::string>& caption,
                   DWORD timeoutMs) {
  HWND found = nullptr;
  // The look assigns `found` as well as testing it, so after a timeout it is null from the last
  // look.
  Within(timeoutMs, [&] { return (found = FindWindowOf(processId, className, caption)) != nullptr; });
  return found;
}

HWND WaitForVisibleWindow(DWORD processId, const std::string& className, DWORD timeoutMs) {
  HWND found = nullptr;
  Within(timeoutMs, [&] { return (found = FindWindowOf(processId, className, std::nullopt, true)) != nullptr; });
  return found;
}

void ForEachWindowOf(DWORD processId, const std::function<bool(HWND)>& visit) {
  const std::function<bool(HWND)> ofProcess = [&](HWND window) {
    // Windows of other processes count as visited and the enumeration goes on; only a false from
    // `visit` itself stops it.
    return OwnerOf(window) != processId || visit(window);
  };
  EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&ofProcess));
}

int CountWindows(DWORD processId, const std::string& className) {
  int count = 0;
  ForEachWindowOf(processId, [&](HWND window) {
    count += ClassOf(window) == className ? 1 : 0;
    return true;
  });
  return count;
}

int CountAllWindows(DWORD processId) {
  int count = 0;
  const auto countWithChildren = [&](HWND window) {
    // EnumChildWindows reaches children of children too, so one call per top-level window counts
    // its whole tree and no recursion is needed.
    count += 1 + CountChildren(window);
    return true;
  };
  ForEachWindowOf(processId, countWithChildren);
  // Message-only windows are not top-level ones; EnumWindows passes them by.
  for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
       window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
    if (OwnerOf(window) == processId) countWithChildren(window);
  }
  return count;
}

int CountChildren(HWND window) {
  int count = 0;
  const std::function<bool(HWND)> countOne = [&](HWND) {
    ++count;
    return true;
  };
  EnumChildWindows(window, VisitWindow, reinterpret_cast<LPARAM>(&countOne));
  return count;
}

RECT PlaceInClient(HWND parent, int controlId) {
  RECT place{};
  GetWindowRect(GetDlgItem(parent, controlId), &place);
  // Both corners are turned from screen into client coordinates in one call. With the client
  // area's origin at (100, 120) on the screen, a left top corner of (110, 140) becomes (10, 20).
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// Tells whether the window answered in time; the answer itself goes to `result` when given. A
// plain SendMessage would block the test for as long as the other program hangs.
bool SendWithTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs,
                     DWORD_PTR* result) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, Stretched(timeoutMs),
                             result ? result : &ignored) != 0;
}

std::string WindowText(HWND window, UINT timeoutMs) {
  if (!window) return std::string();
  timeoutMs = Stretched(timeoutMs);
  // Read as the window holds it, in UTF-16, and given as the tests write
  // their texts, in UTF-8: no code page stands between them.
  DWORD_PTR length = 0;
  // Sent as a message because GetWindowTextW does not fetch the text of a control in another
  // process.
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &length))
    return std::string();
  // One unit more for the ending zero that WM_GETTEXT writes and counts in the size it is given.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG,
                           timeoutMs, &copied)) {
    return std::string();
  }
  // The text can change between the two messages, so the copied count decides: with a length of 5
  // the buffer has 6 units, and if only 3 are copied, 3 are kept. The ending zero is never part of
  // the result.
  text.resize(std::min(static_cast<size_t>(copied), text.size() - 1));
  return Utf8FromWide(text);
}

// GetFocus knows only the calling thread's queue; this asks the thread that owns `window`, also in
// another process. The focus may thus lie in another window of that thread.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

std::string DescribeFocus(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  // When the call fails the handles stay null, and the description shows empty class names instead
  // of stopping.
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return "focus " + std::to_string(GetDlgCtrlID(info.hwndFocus)) + " (" + ClassOf(info.hwndFocus) + "), active " +
         ClassOf(info.hwndActive) + ", foreground " + ClassOf(GetForegroundWindow());
}

bool WaitForFocus(HWND window, int controlId) {
  return Within(5000, [&] {
    // A window is found as soon as it exists, which can be before its
    // controls are made; then there is neither the control nor a focus, and
    // that is no match.
    HWND control = GetDlgItem(window, controlId);
    return control && FocusOf(window) == control;
  });
}

// Presses Tab in `from` and tells whether the focus then lands in `to`. The first move decides: a
// focus that goes to another control is a failure and is not tried again.
bool TabFromTo(HWND window, int fromId, int toId) {
  constexpr DWORD kSettleMs = 1000;
  const HWND from = GetDlgItem(window, fromId);
  for (int attempt = 0; attempt < 5; ++attempt) {
    // Waits until `from` holds the focus, itself or through a child, as a combo box does with its
    // edit field.
    Within(kSettleMs, [&] { return Inside(from, FocusOf(window)); });
    const HWND focus = FocusOf(window);
    if (!Inside(from, focus)) return false;
    // Posted to the window that has the focus, so that it passes through the program's message
    // loop, where Tab is turned into a move between controls.
    PostMessageW(focus, WM_KEYDOWN, VK_TAB, 1);
    HWND moved = nullptr;
    Within(kSettleMs, [&] {
      const HWND now = FocusOf(window);
      if (now != nullptr && !Inside(from, now)) moved = now;
      return moved != nullptr;
    });
    // If nothing moved within the time, the key is taken as lost and pressed again, five times at
    // most.
    if (moved) return Inside(GetDlgItem(window, toId), moved);
  }
  return false;
}

std::string MessageBoxText(HWND box) { return WindowText(GetDlgItem(box, 0xFFFF)); }

bool PressButton(HWND box, int buttonId) {
  HWND button = GetDlgItem(box, buttonId);
  if (!button) return false;
  DWORD owner = 0;
  // Asked while the box still exists; once it is gone its owner can no longer be found.
  GetWindowThreadProcessId(box, &owner);
  // Posted, not sent: the click ends a modal loop in the other process, and
  // that must not wait for this thread.
  if (!PostMessageW(button, BM_CLICK, 0, 0)) return false;
  // Waiting until the handle is dead shows that the box was really closed, not merely that the
  // click was posted.
  if (!Within(kDefaultTimeoutMs, [box] { return !IsWindow(box); })) return false;
  // Let the other program carry on from the box until it waits for input
  // again, so that what the test reads next is what came after the box.
  if (owner != GetCurrentProcessId()) {
    if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, owner)) {
      WaitForInputIdle(process, Stretched(kDefaultTimeoutMs));
      CloseHandle(process);
    }
  }
  return true;
}

// --- OwnBoxCloser ----------------------------------------------------------

OwnBoxCloser::OwnBoxCloser(int buttonId) : buttonId_(buttonId), thread_([this] { Watch(); }) {}

// Stop must run here if the test has not called it, because destroying a std::thread that can
// still be joined ends the process.
OwnBoxCloser::~OwnBoxCloser() { Stop(); }

std::vector<OwnBoxCloser::Box> OwnBoxCloser::Stop() {
  stop_ = true;
  // Joining before `boxes_` is read is what makes the list usable without a lock: Watch no longer
  // writes to it. A second call finds nothing to join and returns the same list.
  if (thread_.joinable()) thread_.join();
  return boxes_;
}

void OwnBoxCloser::Watch() {
  // Watches until stopped: a limit of its own would only cut it short.
  constexpr DWORD kUntilStopped = INFINITE;
  Within(kUntilStopped, [this] {
    if (HWND box = FindWindowOf(GetCurrentProcessId(), kDialogClass, std::nullopt, true)) {
      // Both texts are read before the button is pressed, since afterwards there is no box to
      // read.
      boxes_.push_back({WindowText(box), MessageBoxText(box)});
      // PressButton waits until the box has gone, so it is not counted twice.
      if (!PressButton(box, buttonId_)) PostMessageW(box, WM_CLOSE, 0, 0);
    }
    // Checked after the look, so a box already on the screen when Stop is called is still handled
    // in that last round.
    return stop_.load();
  });
}

// --- ProgramRun ------------------------------------------------------------

ProgramRun::ProgramRun(const std::string& exeName, const std::string& asName) {
  programPath_ = folder_.CopyFromExeDirectory(exeName, asName);
}

ProgramRun::~ProgramRun() {
  process_.Terminate();
  // The process must let go of the folder before it can be deleted.
  process_ = ChildProcess();
}

// Joins the switches with single spaces and adds no quotes: {"-a", "-b"} becomes "-a -b". A switch
// with a space in it must come quoted.
bool ProgramRun::Start(const std::vector<std::string>& switches) {
  std::string tail;
  for (const std::string& item : switches) {
    if (!tail.empty()) tail += ' ';
    tail += item;
  }
  return StartRaw(tail);
}

bool ProgramRun::StartRaw(const std::string& tail) {
  // Forgets the window of an earlier run; MainWindow would otherwise hold on to that dead handle
  // and return null for the whole new run.
  mainWindow_ = nullptr;
  if (programPath_.empty()) return false;
  return process_.Start(programPath_, tail, folder_.Path(), environment_);
}

HWND ProgramRun::WaitForOwnWindow(const std::string& className, const std::optional<std::string>& caption,
                                  DWORD timeoutMs) {
  if (!process_.Started()) return nullptr;
  HWND found = nullptr;
  // A process that has ended shows nothing more; do not wait out the time.
  Within(timeoutMs, [&] {
    // The search comes before the check for the end, so each round gives a last chance to a window
    // the program still has.
    found = FindWindowOf(process_.Id(), className, caption);
    return found || !process_.Running();
  });
  return found;
}

bool ProgramRun::StartSettled(const std::vector<std::string>& switches) {
  // A start that fails says why, so that a failure seen once can be read.
  if (programPath_.empty()) {
    std::fprintf(stderr, "StartSettled: the program could not be copied into %s\n", folder_.Path().c_str());
    return false;
  }
  if (!Start(switches)) {
    std::fprintf(stderr, "StartSettled: CreateProcess failed with error %lu\n", GetLastError());
    return false;
  }
  if (!MainWindow()) {
    // A timeout of 0 only asks whether the program has ended, to tell an early exit from a window
    // that was too slow.
    const std::optional<DWORD> exit = process_.WaitForExit(0);
    if (exit)
      std::fprintf(stderr, "StartSettled: the program ended with exit status 0x%lx before it showed a window\n", *exit);
    else
      std::fprintf(stderr, "StartSettled: no main window within %lu ms\n", kDefaultTimeoutMs);
    return false;
  }
  if (WaitForInputIdle(process_.Handle(), kDefaultTimeoutMs) != 0) {
    std::fprintf(stderr, "StartSettled: the program did not become idle within %lu ms\n", kDefaultTimeoutMs);
    return false;
  }
  return true;
}

HWND ProgramRun::ShownMainWindow(DWORD timeoutMs) {
  HWND main = MainWindow(timeoutMs);
  // MainWindow also finds a hidden window, so being visible is awaited separately. The two waits
  // take up to `timeoutMs` each, and Responds adds its own.
  if (!main || !Within(timeoutMs, [main] { return IsWindowVisible(main) != FALSE; })) return nullptr;
  return Responds() ? main : nullptr;
}

HWND ProgramRun::MainWindow(DWORD timeoutMs) {
  if (mainWindow_) {
    // Once found, a destroyed main window does not come back in this run.
    return IsWindow(mainWindow_) ? mainWindow_ : nullptr;
  }
  // A search that fails leaves null, so the next call looks again; only a window that was found is
  // remembered.
  mainWindow_ = WaitForOwnWindow(kMainWindowClass, std::nullopt, timeoutMs);
  return mainWindow_;
}

HWND ProgramRun::Control(ControlId id) {
  HWND main = MainWindow();
  return main ? GetDlgItem(main, id) : nullptr;
}

std::string ProgramRun::ControlText(ControlId id) { return WindowText(Control(id)); }

bool ProgramRun::IsChecked(ControlId id) {
  HWND box = Control(id);
  DWORD_PTR state = BST_UNCHECKED;
  // A missing box, one that does not answer in time and one in the indeterminate state all count
  // as not checked.
  return box && SendWithTimeout(box, BM_GETCHECK, 0, 0, kSendTimeoutMs, &state) && state == BST_CHECKED;
}

std::vector<std::string> ProgramRun::LogLines() { return SplitLines(ControlText(IdMoLog)); }

std::vector<std::string> ProgramRun::LogTexts() {
  std::vector<std::string> texts;
  for (const std::string& line : LogLines()) texts.push_back(WithoutTimeStamp(line));
  return texts;
}

// Gives the whole log as read when the text turned up, or an empty list when it did not. With
// `partly`, "3 files" matches the line "Copied 3 files"; without it the line must be equal once
// its time stamp is gone.
std::vector<std::string> ProgramRun::WaitForLogText(const std::string& text, bool partly, DWORD timeoutMs) {
  std::vector<std::string> texts;
  bool found = false;
  Within(timeoutMs, [&] {
    texts = LogTexts();
    found = std::any_of(texts.begin(), texts.end(), [&](const std::string& line) {
      return partly ? line.find(text) != std::string::npos : line == text;
    });
    // The log goes with the window, so waiting on after the program has ended could bring nothing
    // new.
    return found || !process_.Running();
  });
  return found ? texts : std::vector<std::string>();
}

bool ProgramRun::ClickButton(ControlId id) {
  HWND button = Control(id);
  // Posted as the button reports a click to its window, so the test goes
  // on while the command runs.
  return button && PostMessageW(MainWindow(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                reinterpret_cast<LPARAM>(button));
}

bool ProgramRun::ChooseMenuItem(MenuId id) {
  HWND main = MainWindow();
  // A menu command differs from a button's in its zero high word and null window handle.
  return main && PostMessageW(main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

bool ProgramRun::ChooseTrayMenuItem(char key) {
  // Hidden while the program is in the tray, yet there for the shell.
  HWND app = AppWindow();
  if (!app) return false;
  // Stands in for the message the shell sends the program when its tray icon is clicked with the
  // right button.
  PostMessageW(app, WM_USER + 1, 1, WM_RBUTTONDOWN);
  // "#32768" is the system's class for menus. Being visible is required, because a menu window may
  // exist before it is shown.
  HWND menu = WaitForVisibleWindow(process_.Id(), "#32768");
  if (!menu) return false;
  // The character picks the item by its access key, as typing it would.
  if (!PostMessageW(menu, WM_CHAR, static_cast<WPARAM>(key), 0)) return false;
  // The menu hands its item to the program as it closes.
  return Within(kDefaultTimeoutMs, [&] { return !IsWindow(menu) || !IsWindowVisible(menu); });
}

HWND ProgramRun::HelpWindow(DWORD timeoutMs) { return WaitForOwnWindow(kHelpWindowClass, std::nullopt, timeoutMs); }

HWND ProgramRun::AppWindow(DWORD timeoutMs) { return WaitForOwnWindow(kAppWindowClass, std::nullopt, timeoutMs); }

bool ProgramRun::Responds(DWORD timeoutMs) {
  HWND main = MainWindow();
  // WM_NULL asks for nothing, so an answer shows only that the window's thread is handling
  // messages.
  return main && SendWithTimeout(main, WM_NULL, 0, 0, timeoutMs);
}

HWND ProgramRun::WaitForMessageBox(const std::string& caption, DWORD timeoutMs) {
  return WaitForOwnWindow(kDialogClass, caption, timeoutMs);
}

// --- Processes -------------------------------------------------------------

std::vector<DWORD> ProcessesNamed(const std::string& exeName, std::optional<DWORD> parentId) {
  std::vector<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  const std::wstring wideName = WideFromUtf8(exeName);
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is set beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    // The snapshot holds file names without a folder, so `exeName` must be a bare name such as
    // "tool.exe"; case does not matter.
    if (CompareStringOrdinal(entry.szExeFile, -1, wideName.c_str(), -1, TRUE) != CSTR_EQUAL) continue;
    if (parentId && entry.th32ParentProcessID != *parentId) continue;
    ids.push_back(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return ids;
}

bool ProcessRuns(const std::string& exeName) { return !ProcessesNamed(exeName).empty(); }

bool ProcessObjectGone(DWORD id, DWORD timeoutMs) {
  return Within(timeoutMs, [id] {
    // A process that has ended can still be opened while someone holds a handle to it, so this
    // waits for more than its end: a ChildProcess that still has the handle keeps it from
    // succeeding.
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    if (!process) return true;
    // Left open, this handle would itself keep the process object alive and the wait could not
    // succeed.
    CloseHandle(process);
    return false;
  });
}

std::string UniqueName(const std::string& stem) {
  static unsigned counter = 0;
  // The "x" keeps the two numbers apart: without it, process 12 at count 31 and process 123 at
  // count 1 would both give "1231". In process 1200 the first name for "Kv" is "Kv1200x1".
  return stem + std::to_string(GetCurrentProcessId()) + "x" + std::to_string(++counter);
}

std::string WithoutTimeStamp(const std::string& line) {
  const std::string::size_type at = line.find(" : ");
  // Cuts at the first separator only, so "12:30:05 : Ready : 2" gives "Ready : 2". A line without
  // one comes back whole.
  return at == std::string::npos ? line : line.substr(at + 3);
}

}  // namespace kolvareno::rig
