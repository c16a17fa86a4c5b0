// What the running kolvareno.exe holds, read from another process: its
// kernel handles, its USER and GDI objects, and how many write-backs its log
// reports. A helper of watch_cost.sh; prints figures, judges nothing.
//
//   watch_objects.exe
//
// Finds the program by its main window and prints one line per figure,
// "<name> <value> <how it was counted>", the value "-" where there is no way
// to count it:
//
//   handles N ...      kernel handles
//   user N ...         USER objects
//   gdi N ...          GDI objects
//   updated N          log lines "Datei ... aktualisiert."
//   not-updated N      log lines "Datei ... NICHT aktualisiert."
//
// Windows answers the first three through GetProcessHandleCount and
// GetGuiResources. Under Wine those are stubs that answer 0, so each has a
// second way, used only after it has counted this process's own objects
// right: the system's handle list, the windows (the only USER objects
// another process can see under Wine), and the process's GDI handle table.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ui/names/control_ids.h"

using namespace kolvareno;

namespace {

constexpr int kProbeObjects = 3;

// --- Kernel handles ---------------------------------------------------------

// The entries of the system's handle list, in the two forms the system
// information call gives it: the extended one (class 64) with full process
// ids, and the older one (class 16) with 16-bit ones.
struct WideHandleEntry {
  void* object;
  ULONG_PTR processId;
  ULONG_PTR handleValue;
  ULONG grantedAccess;
  USHORT creatorBackTraceIndex;
  USHORT objectTypeIndex;
  ULONG handleAttributes;
  ULONG reserved;
};

struct NarrowHandleEntry {
  USHORT processId;
  USHORT creatorBackTraceIndex;
  UCHAR objectTypeIndex;
  UCHAR handleAttributes;
  USHORT handleValue;
  void* object;
  ULONG grantedAccess;
};

using QuerySystemInformation = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
constexpr ULONG kWideHandleClass = 64;
constexpr ULONG kNarrowHandleClass = 16;
constexpr LONG kLengthMismatch = static_cast<LONG>(0xC0000004L);

QuerySystemInformation SystemInformationCall() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  if (!ntdll) return nullptr;
  return reinterpret_cast<QuerySystemInformation>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQuerySystemInformation")));
}

// The handle list of the given class, grown until it fits; empty on failure.
std::vector<unsigned char> HandleList(ULONG infoClass) {
  const QuerySystemInformation query = SystemInformationCall();
  std::vector<unsigned char> buffer;
  if (!query) return buffer;
  ULONG size = 1 << 16;
  for (int attempt = 0; attempt < 12; ++attempt) {
    buffer.assign(size, 0);
    ULONG needed = 0;
    const LONG status = query(infoClass, buffer.data(), size, &needed);
    if (status >= 0) return buffer;
    if (status != kLengthMismatch) break;
    size = needed > size ? needed + (1 << 14) : size * 2;
  }
  buffer.clear();
  return buffer;
}

// How many entries of the list belong to `processId`; -1 when the list
// cannot be had.
long CountListedHandles(ULONG infoClass, DWORD processId) {
  const std::vector<unsigned char> list = HandleList(infoClass);
  if (list.empty()) return -1;
  long count = 0;
  if (infoClass == kWideHandleClass) {
    ULONG_PTR entries = 0;
    std::memcpy(&entries, list.data(), sizeof entries);
    const std::size_t first = 2 * sizeof(ULONG_PTR);
    if (first + entries * sizeof(WideHandleEntry) > list.size()) return -1;
    for (ULONG_PTR i = 0; i < entries; ++i) {
      WideHandleEntry entry;
      std::memcpy(&entry, list.data() + first + i * sizeof entry, sizeof entry);
      if (entry.processId == processId) ++count;
    }
  } else {
    ULONG entries = 0;
    std::memcpy(&entries, list.data(), sizeof entries);
    // The entries start at the alignment of their pointer member.
    const std::size_t first = sizeof(void*);
    if (first + entries * sizeof(NarrowHandleEntry) > list.size()) return -1;
    for (ULONG i = 0; i < entries; ++i) {
      NarrowHandleEntry entry;
      std::memcpy(&entry, list.data() + first + i * sizeof entry, sizeof entry);
      if (entry.processId == static_cast<USHORT>(processId)) ++count;
    }
  }
  return count;
}

// True when the list's count for this process follows handles it opens and
// closes itself, one for one.
bool HandleListCountsRight(ULONG infoClass) {
  const DWORD self = GetCurrentProcessId();
  const long before = CountListedHandles(infoClass, self);
  if (before < 0) return false;
  HANDLE events[kProbeObjects];
  for (HANDLE& event : events) event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  const long during = CountListedHandles(infoClass, self);
  for (HANDLE event : events) CloseHandle(event);
  const long after = CountListedHandles(infoClass, self);
  return during == before + kProbeObjects && after == before;
}

void PrintHandles(HANDLE process, DWORD processId) {
  DWORD count = 0;
  if (GetProcessHandleCount(process, &count) && count > 0) {
    std::printf("handles %lu GetProcessHandleCount\n", static_cast<unsigned long>(count));
    return;
  }
  for (ULONG infoClass : {kWideHandleClass, kNarrowHandleClass}) {
    if (!HandleListCountsRight(infoClass)) continue;
    const long listed = CountListedHandles(infoClass, processId);
    if (listed < 0) continue;
    std::printf("handles %ld the system's handle list\n", listed);
    return;
  }
  std::printf("handles - none\n");
}

// --- USER objects: the windows ----------------------------------------------

struct WindowCount {
  DWORD processId;
  long windows;
};

BOOL CALLBACK CountChild(HWND window, LPARAM data) {
  // Enumerating the children of a window reaches all its descendants.
  (void)window;
  ++reinterpret_cast<WindowCount*>(data)->windows;
  return TRUE;
}

void CountWithChildren(HWND window, WindowCount& count) {
  ++count.windows;
  EnumChildWindows(window, CountChild, reinterpret_cast<LPARAM>(&count));
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM data) {
  auto& count = *reinterpret_cast<WindowCount*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == count.processId) CountWithChildren(window, count);
  return TRUE;
}

// Top-level windows (hidden ones too), message-only windows, and all their
// descendants that belong to the process.
long CountWindows(DWORD processId) {
  WindowCount count{processId, 0};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
  for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
       window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == processId) CountWithChildren(window, count);
  }
  return count.windows;
}

HWND ProbeWindow() {
  return CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
}

bool WindowCountCountsRight() {
  // A thread's first window brings windows of the system's along (the IME's
  // under Wine) that stay; they must be there before the count starts.
  const HWND first = ProbeWindow();
  const DWORD self = GetCurrentProcessId();
  const long before = CountWindows(self);
  HWND windows[kProbeObjects];
  for (HWND& window : windows) window = ProbeWindow();
  const long during = CountWindows(self);
  for (HWND window : windows) DestroyWindow(window);
  const long after = CountWindows(self);
  DestroyWindow(first);
  return during == before + kProbeObjects && after == before;
}

void PrintUserObjects(HANDLE process, DWORD processId) {
  const DWORD count = GetGuiResources(process, GR_USEROBJECTS);
  if (count > 0) {
    std::printf("user %lu GetGuiResources\n", static_cast<unsigned long>(count));
    return;
  }
  if (WindowCountCountsRight()) {
    std::printf("user %ld windows only (top-level, child, message-only; menus, icons, cursors not seen)\n",
                CountWindows(processId));
    return;
  }
  std::printf("user - none\n");
}

// --- GDI objects: the process's GDI handle table ----------------------------

// Where the process environment block keeps the address of the GDI handle
// table, and the two forms of its entries: each entry's type byte is 0 while
// the entry is free. The right form is the one that counts this process's
// own objects right.
constexpr std::size_t kGdiTableField = sizeof(void*) == 8 ? 0xF8 : 0x94;
constexpr std::size_t kGdiEntries = 0x10000;

struct GdiLayout {
  std::size_t entrySize, typeOffset;
};
constexpr GdiLayout kGdiLayouts[] = {{24, 14}, {16, 10}};

struct ProcessBasics {
  LONG exitStatus;
  void* environmentBlock;
  ULONG_PTR affinity;
  LONG basePriority;
  ULONG_PTR processId;
  ULONG_PTR parentId;
};

using QueryProcessInformation = LONG(WINAPI*)(HANDLE, ULONG, void*, ULONG, ULONG*);

// The address of the process's GDI handle table, or null.
ULONG_PTR GdiTableAddress(HANDLE process) {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  const auto query = ntdll ? reinterpret_cast<QueryProcessInformation>(
                                 reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryInformationProcess")))
                           : nullptr;
  if (!query) return 0;
  ProcessBasics basics = {};
  if (query(process, 0, &basics, sizeof basics, nullptr) < 0 || !basics.environmentBlock) return 0;
  ULONG_PTR table = 0;
  SIZE_T got = 0;
  const auto field = static_cast<const char*>(basics.environmentBlock) + kGdiTableField;
  if (!ReadProcessMemory(process, field, &table, sizeof table, &got) || got != sizeof table) return 0;
  return table;
}

// Live entries in the process's table laid out as `layout`; -1 when it
// cannot be read.
long CountGdiEntries(HANDLE process, const GdiLayout& layout) {
  const ULONG_PTR table = GdiTableAddress(process);
  if (!table) return -1;
  std::vector<unsigned char> bytes(kGdiEntries * layout.entrySize);
  SIZE_T got = 0;
  if (!ReadProcessMemory(process, reinterpret_cast<const void*>(table), bytes.data(), bytes.size(), &got) ||
      got != bytes.size())
    return -1;
  long live = 0;
  for (std::size_t i = 0; i < kGdiEntries; ++i)
    if (bytes[i * layout.entrySize + layout.typeOffset] != 0) ++live;
  return live;
}

bool GdiLayoutCountsRight(const GdiLayout& layout) {
  const HANDLE self = GetCurrentProcess();
  const long before = CountGdiEntries(self, layout);
  if (before < 0) return false;
  HBRUSH brushes[kProbeObjects];
  for (int i = 0; i < kProbeObjects; ++i) brushes[i] = CreateSolidBrush(RGB(i, 1, 2));
  const long during = CountGdiEntries(self, layout);
  for (HBRUSH brush : brushes) DeleteObject(brush);
  const long after = CountGdiEntries(self, layout);
  return during == before + kProbeObjects && after == before;
}

void PrintGdiObjects(HANDLE process) {
  const DWORD count = GetGuiResources(process, GR_GDIOBJECTS);
  if (count > 0) {
    std::printf("gdi %lu GetGuiResources\n", static_cast<unsigned long>(count));
    return;
  }
  for (const GdiLayout& layout : kGdiLayouts) {
    if (!GdiLayoutCountsRight(layout)) continue;
    const long live = CountGdiEntries(process, layout);
    if (live < 0) continue;
    std::printf("gdi %ld the process's GDI handle table (its stock objects included)\n", live);
    return;
  }
  std::printf("gdi - none\n");
}

// --- The log ----------------------------------------------------------------

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string WindowText(HWND window) {
  constexpr UINT kWaitMs = 10000;
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kWaitMs, &length)) return "";
  std::vector<char> text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, kWaitMs, &copied))
    return "";
  return std::string(text.data(), copied);
}

void PrintWriteBacks(HWND main) {
  const std::string text = WindowText(GetDlgItem(main, IdMoLog));
  long updated = 0, notUpdated = 0;
  std::string::size_type start = 0;
  while (start < text.size()) {
    std::string::size_type stop = text.find("\r\n", start);
    if (stop == std::string::npos) stop = text.size();
    const std::string line = text.substr(start, stop - start);
    if (line.find(" : Datei ") != std::string::npos) {
      if (EndsWith(line, " NICHT aktualisiert."))
        ++notUpdated;
      else if (EndsWith(line, " aktualisiert."))
        ++updated;
    }
    start = stop + 2;
  }
  std::printf("updated %ld\nnot-updated %ld\n", updated, notUpdated);
}

}  // namespace

int main() {
  const HWND main = FindWindowA(kMainWindowClass, nullptr);
  DWORD processId = 0;
  if (main) GetWindowThreadProcessId(main, &processId);
  if (processId == 0) {
    std::fprintf(stderr, "watch_objects: no kolvareno.exe window\n");
    return 1;
  }
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (!process) {
    std::fprintf(stderr, "watch_objects: cannot open the process (error %lu)\n", GetLastError());
    return 1;
  }
  PrintHandles(process, processId);
  PrintUserObjects(process, processId);
  PrintGdiObjects(process);
  PrintWriteBacks(main);
  CloseHandle(process);
  return 0;
}
