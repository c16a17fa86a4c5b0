// Start-up time of kolvareno.exe beside two floors of ours, started in turn
// in one run, so that all meet the same machine, the same Wine and the same
// warm caches: the minimal window (one window, nothing else) and the bare
// main window (the program's window with its themed controls, built with
// plain Win32 calls and nothing of the program's own work). Prints each
// start, the medians and their ratios; judges nothing.
//
//   startup_bench.exe RUNS FOLDER FILE
//
// FOLDER holds kolvareno.exe, minimal_window.exe and bare_main_window.exe
// (the program's settings file is written there by a first start that is
// not counted); FILE is the
// text the program is started on, with AutoOpen and the minimised start off,
// so that the time is the program's own up to its visible main window.
// A start counts from CreateProcess to the moment the process first has a
// visible top-level window of the expected class.
//
//   startup_bench.exe RUNS FOLDER FILE MARKED_FOLDER
//
// also starts a build of the program that marks the steps of its start-up
// (in MARKED_FOLDER; see base/startup_marks.h) as often, and prints the
// median time of each step, from the process's creation to its first
// paint.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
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

// The program in FOLDER on FILE, with AutoOpen and the minimised start off.
std::string ProgramLine(const std::string& folder, const std::string& file) {
  return "\"" + folder + "kolvareno.exe\" \"/F:" + file + "\" /E:notepad.exe /O:0 /M:0";
}

// The marks one start of the marked program wrote: each step with the
// microseconds since the process was created; empty when it wrote none.
std::vector<std::pair<std::string, double>> MarkedStart(const std::string& commandLine, const std::string& folder) {
  const std::string marksFile = folder + "marks.txt";
  DeleteFileA(marksFile.c_str());
  SetEnvironmentVariableA("KV_STARTUP_MARKS", marksFile.c_str());
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  std::string line = commandLine;
  std::vector<std::pair<std::string, double>> marks;
  if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &process)) {
    // The file is written in one go once the window has painted.
    for (int i = 0; i < 30000 && GetFileAttributesA(marksFile.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
      if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
    Sleep(50);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  SetEnvironmentVariableA("KV_STARTUP_MARKS", nullptr);
  std::ifstream in(marksFile);
  std::string text;
  while (std::getline(in, text)) {
    const std::size_t tab = text.find('\t');
    if (tab != std::string::npos) marks.emplace_back(text.substr(0, tab), std::atof(text.c_str() + tab + 1));
  }
  return marks;
}

void PrintBreakdown(int runs, const std::string& folder, const std::string& file) {
  const std::string program = ProgramLine(folder, file);
  MarkedStart(program, folder);  // writes the settings file, warms the caches
  std::vector<std::string> order;
  std::map<std::string, std::vector<double>> steps;
  std::vector<double> totals;
  for (int i = 0; i < runs; ++i) {
    double before = 0;
    for (const auto& [step, us] : MarkedStart(program, folder)) {
      if (steps.find(step) == steps.end()) order.push_back(step);
      steps[step].push_back((us - before) / 1000.0);
      before = us;
    }
    if (before > 0) totals.push_back(before / 1000.0);
  }
  std::printf("\nwhere the start-up goes (marked build, %d starts, median ms of each step):\n", runs);
  for (const std::string& step : order) {
    const char* what = step == "entry" ? "process start to entry (loader, runtime)"
                       : step == "painted" ? "first paint (up to 10 ms are the timer that marks it)"
                                           : step.c_str();
    std::printf("  %8.1f  %s\n", Median(steps[step]), what);
  }
  std::printf("  %8.1f  in all, creation to first paint\n", Median(totals));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: startup_bench RUNS FOLDER FILE [MARKED_FOLDER]\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  std::string folder = argv[2];
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  const std::string program = ProgramLine(folder, argv[3]);
  const std::string minimal = "\"" + folder + "minimal_window.exe\"";
  const std::string bare = "\"" + folder + "bare_main_window.exe\"";
  // The first start writes the settings file and warms every cache.
  TimeStart(program, folder, "TFmKolvareno");
  TimeStart(minimal, folder, "KvMinimalWindow");
  TimeStart(bare, folder, "KvBareMainWindow");
  std::vector<double> programMs, minimalMs, bareMs;
  for (int i = 0; i < runs; ++i) {
    minimalMs.push_back(TimeStart(minimal, folder, "KvMinimalWindow"));
    bareMs.push_back(TimeStart(bare, folder, "KvBareMainWindow"));
    programMs.push_back(TimeStart(program, folder, "TFmKolvareno"));
    std::printf("start %2d: minimal window %7.1f ms, bare main window %7.1f ms, kolvareno.exe %7.1f ms\n", i + 1,
                minimalMs.back(), bareMs.back(), programMs.back());
  }
  const double programMedian = Median(programMs), minimalMedian = Median(minimalMs), bareMedian = Median(bareMs);
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  std::printf("median: minimal window %.1f ms, bare main window %.1f ms, kolvareno.exe %.1f ms\n", minimalMedian,
              bareMedian, programMedian);
  std::printf("ratios: kolvareno.exe / minimal window %.2f, bare main window / minimal window %.2f, "
              "kolvareno.exe / bare main window %.2f\n",
              ratio(programMedian, minimalMedian), ratio(bareMedian, minimalMedian), ratio(programMedian, bareMedian));
  if (argc == 5) {
    std::string marked = argv[4];
    if (!marked.empty() && marked.back() != '\\') marked += '\\';
    PrintBreakdown(runs, marked, argv[3]);
  }
  return 0;
}
