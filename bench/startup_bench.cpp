// Start-up time of kolvareno.exe beside a minimal window program of ours,
// started alternately in one run, so that both meet the same machine, the
// same Wine and the same warm caches. Prints each start, the medians and
// their ratio; judges nothing.
//
//   startup_bench.exe RUNS FOLDER FILE
//
// FOLDER holds kolvareno.exe and minimal_window.exe (the program's settings
// file is written there by a first start that is not counted); FILE is the
// text the program is started on, with AutoOpen and the minimised start off,
// so that the time is the program's own up to its visible main window.
// A start counts from CreateProcess to the moment the process first has a
// visible top-level window of the expected class.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Search {
  DWORD processId;
  const char* className;
  bool found;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (owner == search->processId && IsWindowVisible(window) && std::string(name) == search->className) {
    search->found = true;
    return FALSE;
  }
  return TRUE;
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency) {
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds until a visible window of `className` shows, or -1.
double TimeStart(const std::string& commandLine, const std::string& folder, const char* className) {
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  std::string line = commandLine;
  QueryPerformanceCounter(&start);
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &process))
    return -1;
  double ms = -1;
  // Nothing to wait on but time: a window's appearing signals no handle.
  for (int i = 0; i < 60000; ++i) {
    Search search{process.dwProcessId, className, false};
    EnumWindows(&FindVisible, reinterpret_cast<LPARAM>(&search));
    QueryPerformanceCounter(&now);
    if (search.found) {
      ms = Seconds(start, now, frequency) * 1000.0;
      break;
    }
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ms;
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: startup_bench RUNS FOLDER FILE\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  std::string folder = argv[2];
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  const std::string program = "\"" + folder + "kolvareno.exe\" \"/F:" + argv[3] + "\" /E:notepad.exe /O:0 /M:0";
  const std::string minimal = "\"" + folder + "minimal_window.exe\"";
  // The first start writes the settings file and warms every cache.
  TimeStart(program, folder, "TFmKolvareno");
  TimeStart(minimal, folder, "KvMinimalWindow");
  std::vector<double> programMs, minimalMs;
  for (int i = 0; i < runs; ++i) {
    minimalMs.push_back(TimeStart(minimal, folder, "KvMinimalWindow"));
    programMs.push_back(TimeStart(program, folder, "TFmKolvareno"));
    std::printf("start %2d: minimal window %7.1f ms, kolvareno.exe %7.1f ms\n", i + 1, minimalMs.back(),
                programMs.back());
  }
  const double programMedian = Median(programMs), minimalMedian = Median(minimalMs);
  std::printf("median: minimal window %.1f ms, kolvareno.exe %.1f ms, ratio %.2f\n", minimalMedian, programMedian,
              minimalMedian > 0 ? programMedian / minimalMedian : 0.0);
  return 0;
}
